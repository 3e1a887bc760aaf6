#pragma once
// The reader of one text table file (assets/texts/<CODE>.json).
//
// A table is one JSON object:
//     { "language": "FR", "rows": [ ["STAR BOX", "COFFRE ÉTOILES"], ... ] }
// with exactly kTextRows rows, each a pair of the English key and its text in
// the table's language. Row i of every table translates row i of "EN", whose
// texts are its keys. Carrying the key in every row lets the reader refuse a
// row that has slipped out of place instead of showing a neighbour's text.
//
// The reader is pure (no files, no log) so the fuzzer and the tests drive it
// exactly as the game does; the loader in text_tables.hpp logs its problems.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tussle {

inline constexpr int kTextRows = 416;
inline constexpr int kLanguageCount = 12;
// The language codes in table order; "EN" (index 0) is the key list.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {"EN", "FR", "IT", "DE", "KO", "ZH",
                                                                                "JA", "PL", "RU", "TR", "BR", "ES"};
// Longest text a row may hold, in bytes.
inline constexpr std::size_t kMaxTextBytes = 1024;

// The table index of a code, compared exactly ("fr" is no code); -1 for none.
int languageIndex(std::string_view code);

struct TextTableRead {
    // The file is a table of the asked language; rows may still be unusable.
    bool readable = false;
    // kTextRows texts when readable; an empty text marks an unusable row
    // (missing, malformed, empty, out of place, or with a bad character).
    std::vector<std::string> texts;
    // One line for each problem, naming the row.
    std::vector<std::string> problems;
};

// Reads the table of `code` from the file's text. `englishKeys` is the key
// list every row's key must equal (the rows of "EN"; an empty entry matches
// no row); pass nullptr when reading "EN" itself, whose texts must equal
// their keys. Never throws; any input gives a result.
TextTableRead readTextTable(std::string_view fileText, std::string_view code,
                            const std::vector<std::string>* englishKeys);

}  // namespace tussle
