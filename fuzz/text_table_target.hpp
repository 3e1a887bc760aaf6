#pragma once

// The text-table reading path from raw bytes to the rows the labels show,
// shared by the fuzzer and the corpus replay test so both exercise exactly
// the same code.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "services/text_table_reader.hpp"

namespace fuzz {

inline void checkRows(const tussle::TextTableRead& read, const std::vector<std::string>* keys) {
    if (!read.readable) {
        if (read.problems.empty() || !read.texts.empty()) std::abort();
        return;
    }
    if (read.texts.size() != static_cast<std::size_t>(tussle::kTextRows)) std::abort();
    for (std::size_t i = 0; i < read.texts.size(); ++i) {
        const std::string& text = read.texts[i];
        if (text.empty()) continue;
        // What a label may be handed: bounded, and no control character but a line feed.
        if (text.size() > tussle::kMaxTextBytes) std::abort();
        for (const char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if ((u < 0x20 && c != '\n') || u == 0x7f) std::abort();
        }
        // A translated row is only ever kept under a usable English key.
        if (keys != nullptr && (*keys)[i].empty()) std::abort();
    }
}

// Reads the bytes as the English key list and, when that is readable, again
// as a translated table over those keys. Returns whether the English read was
// readable. Aborts when a result breaks what the game relies on.
inline bool runTextTableReader(std::string_view bytes) {
    const tussle::TextTableRead english = tussle::readTextTable(bytes, "EN", nullptr);
    checkRows(english, nullptr);
    if (!english.readable) return false;
    std::string translated(bytes);
    const auto at = translated.find("\"EN\"");
    if (at != std::string::npos) translated.replace(at, 4, "\"FR\"");
    const tussle::TextTableRead french = tussle::readTextTable(translated, "FR", &english.texts);
    checkRows(french, &english.texts);
    return true;
}

}  // namespace fuzz
