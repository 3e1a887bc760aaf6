#pragma once

// The save-file reading path from raw bytes to numbers, shared by the fuzzer
// and the corpus replay test so both exercise exactly the same code.

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/json.hpp"
#include "platform/services/nrbf.hpp"

namespace fuzz {

// Returns whether the bytes decoded as a container of one string. Aborts if
// the escaper turns the decoded text into something that is not a printable
// ASCII JSON string, which would make the next save unreadable.
inline bool runSaveReader(std::string_view bytes) {
    const auto text = platform::nrbfReadString(bytes);
    if (!text) {
        return false;
    }
    const auto doc = platform::parseJsonBounded(*text);
    if (doc) {
        for (const char* key : {"Player_gems", "opened_level", "Player_gold", "Star_Pass_Reward_Claim03", ""}) {
            (void)platform::jsonReadInt(*doc, key);
        }
        if (doc->is_object()) {
            const auto name = doc->find("Player_name");
            if (name != doc->end()) {
                (void)platform::jsonValueText(*name);
            }
        }
    }

    const std::string escaped = platform::jsonEscape(*text);
    for (const char c : escaped) {
        if (c < 32 || c > 126) {
            std::abort();
        }
    }
    const auto back = platform::parseJsonBounded("\"" + escaped + "\"", escaped.size() + 2);
    if (!back || !back->is_string()) {
        std::abort();
    }
    return true;
}

}  // namespace fuzz
