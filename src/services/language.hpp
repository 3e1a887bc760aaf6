#pragma once
// Language: labels in the player's language through the English key list.
//
// For now only the English table of the words the game's code sets at run
// time is here; the twelve text tables and the label translation come with
// the localisation work. StartGlobalTranslateWord already follows its final
// rule: the label shows the table's text for `word`, a space and the value
// (the middle number too when it is not 0), or `word` alone when `word` is
// no key.
#include <string>
#include <string_view>

namespace platform {
class GameObject;
}

namespace tussle {

class Language {
public:
    static void StartGlobalTranslateWord(platform::GameObject* Label, std::string_view word, int a, std::string_view b);
    // The text of `word` in the current language; empty when it is no key.
    static std::string TranslateWord(std::string_view word);
};

}  // namespace tussle
