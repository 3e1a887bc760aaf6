/*
 * Loads the language tables from disk, fills their gaps with English and builds the index that
 * finds a row by its lower-cased English key. English is loaded first because its rows are both
 * the keys the other tables are checked against and the texts they fall back to. current keeps one
 * loaded set for the whole process and replaces it when the assets folder changes.
 */
#include "services/text_tables.hpp"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/app/assets_dir.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"

namespace tussle {

namespace {

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so an
    // unreadable path ends up as a missing file.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

std::string lowerText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

TextTables TextTables::load(const std::filesystem::path& folder) {
    TextTables t;
    const std::vector<std::string>* keys = nullptr;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageCodes[lang]);
        const std::string name = code + ".json";
        const std::optional<std::string> text = readFile(folder / name);
        TextTableRead read;
        if (text) {
            read = readTextTable(*text, code, keys);
            for (const std::string& problem : read.problems) {
                platform::logError("texts: " + name + ": " + problem);
            }
        } else {
            // read keeps its default, readable = false, so a missing file takes the same path
            // below as a refused one.
            platform::logError("texts: " + (folder / name).string() + " is missing");
        }
        std::vector<std::string>& rows = t.rows_[lang];
        if (read.readable) {
            rows = std::move(read.texts);
        } else {
            rows.assign(kTextRows, std::string());
        }
        if (lang == 0) {
            // Points into t.rows_[0], which stays in place and is not changed again during the
            // loop. An empty English row makes the same row of the other tables unusable too.
            keys = &rows;
            continue;
        }
        int fallbacks = 0;
        for (int i = 0; i < kTextRows; ++i) {
            if (!rows[i].empty()) continue;
            rows[i] = t.rows_[0][i];
            ++fallbacks;
        }
        // A file that was missing or refused has already been logged, so the count is given just
        // for tables that were read in part.
        if (fallbacks > 0 && read.readable) {
            platform::logError("texts: " + std::to_string(fallbacks) + " rows of " + name + " show English");
        }
    }
    for (int i = 0; i < kTextRows; ++i) {
        const std::string& key = t.rows_[0][i];
        // Runs after the loop over the languages but uses English alone. Empty rows are left out
        // so that an empty label does not match one of them.
        if (!key.empty()) t.index_[lowerText(key)] = i;  // a later equal key replaces an earlier one
    }
    return t;
}

const TextTables& TextTables::current() {
    static std::filesystem::path folder;
    static std::optional<TextTables> tables;
    const platform::World* w = platform::World::current();
    std::filesystem::path assets =
        w != nullptr && !w->assetsDir().empty() ? w->assetsDir() : platform::defaultAssetsDir();
    std::filesystem::path wanted = assets / "texts";
    // Assigning new tables destroys the old ones, so a reference obtained from current, text or
    // rows must not be held across a change of the assets folder.
    if (!tables || wanted != folder) {
        tables = load(wanted);
        folder = std::move(wanted);
    }
    return *tables;
}

// The caller must lower the text first with lowerText; nothing is lowered here, so "Star Box"
// would give -1.
int TextTables::findRow(std::string_view lowered) const {
    const auto it = index_.find(std::string(lowered));
    return it == index_.end() ? -1 : it->second;
}

}  // namespace tussle
