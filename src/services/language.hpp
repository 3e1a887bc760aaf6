#pragma once
// Language: labels in the player's language, found through the English key
// list of the text tables (text_tables.hpp).
//
// A text is looked up whole: lower-cased, it must equal a lower-cased key
// ("PLAY" and "play" find "PLAY"; "PLAY " with a trailing space finds
// nothing), and of two equal keys the later row is the one found. The current
// language is the code in Manager::Lang, written once at start-up from
// --lang or the device's language (FirstScene::LanguageSetup) and compared
// exactly.
//
// The component sits on a label object and translates the label's English
// text once, at its start step (the first frame its object is active): with
// "EN" it does nothing, with one of the other eleven codes it writes that
// table's row, and with any other code it leaves the label as it is. It works
// on the object's legacy text label, or on its rich text label when there is
// no legacy one or that shows no text. A label that matches no key keeps its
// text. A popup made again from its template is translated again.
//
// So a screen's label is marked by putting a "Language" component on its
// object in the scene or template, with the label's English text equal to a
// key apart from letter case. A label whose text code sets before the label's
// first frame is translated from that text.
//
// The static operations set a label to a key followed by a value and
// translate the key; with a code that is none of the twelve they show the
// English text. They are how code shows "Level " and the level number.
#include <string>
#include <string_view>

#include "platform/core/object.hpp"

namespace platform {
class Label;
class LegacyText;
class RichText;
}  // namespace platform

namespace tussle {

class Language : public platform::Component {
public:
    void start() override { TranslateControl(); }

    // Picks the label, finds its row and writes the row's text.
    void TranslateControl();
    // Writes row `row` of the current language's table into the label, when
    // the code is one of the eleven other than "EN"; otherwise nothing.
    void StartTranslate(int row);

    // Sets the label to `word` and then, when `word` is a key, to its text in
    // the current language (English for a code that is none of the twelve),
    // a space and `b`; with `a` other than 0, the text, a space, `a`, a space
    // and `b`. A word that is no key stays alone, without the value. A missing
    // label is logged and nothing happens.
    static void StartGlobalTranslateWord(platform::LegacyText* Label, std::string_view word, int a, std::string_view b);
    static void StartGlobalTranslateWord(platform::RichText* Label, std::string_view word, int a, std::string_view b);
    // The label of either kind on `Label`'s object.
    static void StartGlobalTranslateWord(platform::GameObject* Label, std::string_view word, int a, std::string_view b);
    // The same on the label's present text, without setting a word first.
    static void StartGlobalTranslate(platform::LegacyText* Label, int a, std::string_view b);
    // The text of `word` in the current language (English for a code that is
    // none of the twelve); empty when `word` is no key.
    static std::string TranslateWord(std::string_view word);
    // What code shows for a text it writes itself: the text of `word` in the
    // current language, and `word` just as it stands in English, with a code
    // that is none of the twelve, or when it is no key.
    static std::string Translate(std::string_view word);
    // Translate(`word`) with its trailing spaces cut, then one space and
    // `value`: "Level " and "5" show "Level 5", "Niveau 5" or "レベル 5",
    // whichever way the row ends.
    static std::string TranslateWordWith(std::string_view word, std::string_view value);
    // Translate(`word`) with its first "#" replaced by `value`, so each
    // language puts the value where its wording needs it: "Lvl # Upgrade"
    // and "3" show "Lvl 3 Upgrade" or "レベル3に強化".
    static std::string TranslateFilled(std::string_view word, std::string_view value);

private:
    platform::Label* pickLabel() const;
};

void registerLanguage();

}  // namespace tussle
