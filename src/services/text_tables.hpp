#pragma once
// The game's texts in twelve languages: twelve parallel tables of kTextRows
// rows, read from assets/texts/<CODE>.json (format in text_table_reader.hpp).
// Table "EN" doubles as the key list: a label's English text is found among
// its keys and row i of any table is the translation of key i.
//
// A damaged table never leaves a label blank: every row that cannot be used
// (a missing or unreadable file, a missing, empty or out-of-place row) shows
// the English text of that row, and the loader logs each problem once with
// its file. An unusable English row is no key at all.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/text_table_reader.hpp"

namespace tussle {

// Lower-cases the ASCII letters and leaves every other byte as it is. Every
// English key is ASCII, so no other letter can decide whether a text is a key;
// and the result never depends on the device's culture (a Turkish device would
// otherwise lower "I" to a dotless i and match no key).
std::string lowerText(std::string_view text);

class TextTables {
public:
    // Reads the twelve tables of `folder`, logging every problem.
    static TextTables load(const std::filesystem::path& folder);
    // The tables of the running game: the "texts" folder of the world's assets
    // (the source tree's when there is no world yet), read once per folder.
    static const TextTables& current();

    // The row whose lower-cased key equals `lowered`; of two equal keys the
    // later row. -1 when no key matches.
    int findRow(std::string_view lowered) const;
    // Row `row` of table `language` (0 to kLanguageCount - 1).
    const std::string& text(int language, int row) const { return rows_.at(language).at(row); }
    const std::vector<std::string>& rows(int language) const { return rows_.at(language); }

private:
    std::array<std::vector<std::string>, kLanguageCount> rows_;
    std::unordered_map<std::string, int> index_;
};

// One table per language, named by its code, as the game's code names them:
// EN::listLine() is the key list, FR::listLine() the French texts, ...
template <int Language>
struct TextTable {
    static const std::vector<std::string>& listLine() { return TextTables::current().rows(Language); }
};
using EN = TextTable<0>;
using FR = TextTable<1>;
using IT = TextTable<2>;
using DE = TextTable<3>;
using KO = TextTable<4>;
using ZH = TextTable<5>;
using JA = TextTable<6>;
using PL = TextTable<7>;
using RU = TextTable<8>;
using TR = TextTable<9>;
using BR = TextTable<10>;
using ES = TextTable<11>;

}  // namespace tussle
