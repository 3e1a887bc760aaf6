#include "services/language.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// English keys of the words set in code, and their English text.
struct Row {
    const char* key;
    const char* text;
};
constexpr Row kEnglish[] = {
    {"Level ", "Level "},
    {"RANDOM PLAY", "RANDOM PLAY"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::optional<std::string> lookup(std::string_view word) {
    const std::string t = lower(word);
    std::optional<std::string> found;
    for (const Row& r : kEnglish)
        if (lower(r.key) == t) found = r.text;  // a later row wins
    return found;
}

}  // namespace

void Language::StartGlobalTranslateWord(platform::GameObject* Label, std::string_view word, int a, std::string_view b) {
    const std::optional<std::string> text = lookup(word);
    if (!text) {
        setLabelText(Label, std::string(word));
        return;
    }
    std::string shown = *text + " ";
    if (a != 0) shown += std::to_string(a) + " ";
    shown += std::string(b);
    setLabelText(Label, shown);
}

std::string Language::TranslateWord(std::string_view word) { return lookup(word).value_or(std::string()); }

}  // namespace tussle
