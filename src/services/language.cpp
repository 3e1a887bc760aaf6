/*
 * Replaces English text by its row in the text tables, either on the component's own label or for
 * a caller that passes a word. At start TranslateControl finds the row of the label's text and
 * StartTranslate writes the translation. The static label setters share setComposed and composed,
 * while the string functions build on TranslateWord. The language is read from Manager on each
 * call, so nothing is cached here.
 */
#include "services/language.hpp"

#include "platform/core/registry.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"
#include "services/text_tables.hpp"
#include "shell/manager.hpp"

namespace tussle {

namespace {

// The table index of Manager::Lang; -1 for a code that is none of the twelve.
int currentLanguage() {
    // Without a Manager the result is also -1. Index 0 is English, so callers test for lang <= 0
    // to leave text untranslated, or turn -1 into 0 to read the English table.
    const Manager* m = Manager::instance;
    return m != nullptr ? languageIndex(m->Lang) : -1;
}

// What the statics show for `word`: the text of its row followed by the value,
// or the word alone when it is no key.
std::string composed(std::string_view word, int a, std::string_view b) {
    const TextTables& tables = TextTables::current();
    const int row = tables.findRow(lowerText(word));
    if (row < 0) return std::string(word);
    const int lang = currentLanguage();
    std::string shown = tables.text(lang < 0 ? 0 : lang, row);
    shown += ' ';
    // A row text "Level" with a = 3 and b = "x" gives "Level 3 x". An a of 0 is left out, so a
    // zero that must show has to come in b. An empty b leaves a space at the end.
    if (a != 0) {
        shown += std::to_string(a);
        shown += ' ';
    }
    shown += b;
    return shown;
}

void setComposed(platform::Label* label, std::string_view word, int a, std::string_view b, const char* what) {
    if (label == nullptr) {
        platform::logError(std::string("Language: ") + what + " without a label; \"" + std::string(word) +
                           "\" is not shown");
        return;
    }
    label->setText(composed(word, a, b));
}

}  // namespace

platform::Label* Language::pickLabel() const {
    platform::Label* label = gameObject().getComponent<platform::LegacyText>();
    if (label == nullptr || label->text.empty()) label = gameObject().getComponent<platform::RichText>();
    // A label without text counts as none, so an empty text is never looked up as a key.
    if (label == nullptr || label->text.empty()) return nullptr;
    return label;
}

void Language::TranslateControl() {
    const Manager* m = Manager::instance;
    if (m != nullptr && m->Lang == "EN") return;
    const platform::Label* label = pickLabel();
    if (label == nullptr) return;
    const int row = TextTables::current().findRow(lowerText(label->text));
    if (row >= 0) StartTranslate(row);
}

void Language::StartTranslate(int row) {
    const int lang = currentLanguage();
    if (lang <= 0 || row < 0 || row >= kTextRows) return;
    if (platform::Label* label = pickLabel()) label->setText(TextTables::current().text(lang, row));
}

void Language::StartGlobalTranslateWord(platform::LegacyText* Label, std::string_view word, int a, std::string_view b) {
    setComposed(Label, word, a, b, "StartGlobalTranslateWord");
}

void Language::StartGlobalTranslateWord(platform::RichText* Label, std::string_view word, int a, std::string_view b) {
    setComposed(Label, word, a, b, "StartGlobalTranslateWord");
}

void Language::StartGlobalTranslateWord(platform::GameObject* Label, std::string_view word, int a, std::string_view b) {
    // Asking for the base type Label finds either kind. A null object becomes a null label, which
    // setComposed logs.
    setComposed(Label != nullptr ? Label->getComponent<platform::Label>() : nullptr, word, a, b,
                "StartGlobalTranslateWord");
}

void Language::StartGlobalTranslate(platform::LegacyText* Label, int a, std::string_view b) {
    // The label is tested before its text is read; passing null on produces the same log entry as
    // the other setters.
    if (Label == nullptr) {
        setComposed(nullptr, "", a, b, "StartGlobalTranslate");
        return;
    }
    const std::string word = Label->text;
    setComposed(Label, word, a, b, "StartGlobalTranslate");
}

std::string Language::TranslateWord(std::string_view word) {
    const TextTables& tables = TextTables::current();
    const int row = tables.findRow(lowerText(word));
    if (row < 0) return {};
    const int lang = currentLanguage();
    return tables.text(lang < 0 ? 0 : lang, row);
}

std::string Language::Translate(std::string_view word) {
    if (currentLanguage() <= 0) return std::string(word);
    std::string shown = TranslateWord(word);
    // An empty result stands for no key, but a row whose text is empty in this language falls back
    // to the word too.
    return shown.empty() ? std::string(word) : shown;
}

std::string Language::TranslateFilled(std::string_view word, std::string_view value) {
    std::string shown = Translate(word);
    // Only the first "#" is replaced, and a text without one is returned without the value.
    if (const auto at = shown.find('#'); at != std::string::npos) shown.replace(at, 1, value);
    return shown;
}

std::string Language::TranslateWordWith(std::string_view word, std::string_view value) {
    std::string shown = Translate(word);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    // A text made only of spaces has been cut to nothing by now, so the result then starts with
    // this space.
    shown += ' ';
    shown += value;
    return shown;
}

void registerLanguage() { platform::registry().add<Language>("Language"); }

}  // namespace tussle
