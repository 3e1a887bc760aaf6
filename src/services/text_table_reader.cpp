/*
 * Checks one text table and turns it into a fixed-length list of texts plus a list of problems.
 * readTextTable first tests the file as a whole (JSON object, language, list of rows) and gives up
 * on the first failure; after that each row is judged alone by readRow, so one bad row costs only
 * itself. A refused row becomes an empty string, which callers can tell apart because an empty
 * text is itself refused.
 */
#include "services/text_table_reader.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/json.hpp"

namespace tussle {

namespace {

// A file holds one object, its rows and their pairs: nothing deeper.
constexpr int kMaxDepth = 3;
// 1 MiB, the size limit handed to the parser together with the depth.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

std::string rowName(std::size_t i) { return "row " + std::to_string(i); }

// Texts are shown as they are: a line feed is the only control character a
// label may hold (the keys of the tutorial hints break their lines).
bool cleanText(const std::string& s) {
    for (const char c : s) {
        // The bytes of UTF-8 letters are 0x80 and above. As signed chars they would be negative,
        // pass the < 0x20 test and get every accented text refused.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n') || u == 0x7f) return false;
    }
    return true;
}

// The text of one row, or "" with a problem noted.
std::string readRow(const nlohmann::json& row, std::size_t i, const std::vector<std::string>* englishKeys,
                    std::vector<std::string>& problems) {
    // The order matters: the size is known to be 2 before row[0] and row[1] are read, and both are
    // known to be strings before get_ref, which throws on another type.
    if (!row.is_array() || row.size() != 2 || !row[0].is_string() || !row[1].is_string()) {
        problems.push_back(rowName(i) + ": not a pair of a key and a text");
        return {};
    }
    const auto& key = row[0].get_ref<const std::string&>();
    const auto& text = row[1].get_ref<const std::string&>();
    if (text.empty()) {
        problems.push_back(rowName(i) + ": empty text");
        return {};
    }
    // The limit counts bytes, not letters: a Korean syllable takes three. Testing it before the
    // key comparison also bounds the key quoted in that problem line.
    if (text.size() > kMaxTextBytes || key.size() > kMaxTextBytes) {
        problems.push_back(rowName(i) + ": longer than " + std::to_string(kMaxTextBytes) + " bytes");
        return {};
    }
    if (!cleanText(text) || !cleanText(key)) {
        problems.push_back(rowName(i) + ": a control character");
        return {};
    }
    if (englishKeys == nullptr) {
        if (key != text) {
            problems.push_back(rowName(i) + ": the English text differs from its key");
            return {};
        }
    } else if (i >= englishKeys->size() || (*englishKeys)[i].empty() || key != (*englishKeys)[i]) {
        // The size test guards the index that follows it. If a row were inserted at 7, row 8 would
        // carry the key of row 7 and be refused, as would the shifted rows after it whose keys
        // differ.
        problems.push_back(rowName(i) + ": its key \"" + key + "\" is not the English key of the row");
        return {};
    }
    return text;
}

}  // namespace

int languageIndex(std::string_view code) {
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        if (kLanguageCodes[i] == code) return static_cast<int>(i);
    }
    return -1;
}

TextTableRead readTextTable(std::string_view fileText, std::string_view code,
                            const std::vector<std::string>* englishKeys) {
    TextTableRead out;
    const std::optional<nlohmann::json> doc = platform::parseJsonBounded(fileText, kMaxFileBytes, kMaxDepth);
    if (!doc || !doc->is_object()) {
        out.problems.push_back("not a JSON object");
        return out;
    }
    const auto language = doc->find("language");
    // A French table saved under another language's name stops here, before its rows are looked
    // at.
    if (language == doc->end() || !language->is_string() || language->get_ref<const std::string&>() != code) {
        out.problems.push_back("not the table of \"" + std::string(code) + "\"");
        return out;
    }
    const auto rows = doc->find("rows");
    if (rows == doc->end() || !rows->is_array()) {
        out.problems.push_back("no list of rows");
        return out;
    }
    // From here on the table counts as readable, even with a wrong number of rows. All texts start
    // out empty, so with 415 rows the last one, index 415, simply stays unusable.
    out.readable = true;
    out.texts.assign(kTextRows, std::string());
    const std::size_t count = rows->size();
    if (count != static_cast<std::size_t>(kTextRows)) {
        out.problems.push_back(std::to_string(count) + " rows instead of " + std::to_string(kTextRows) +
                               (count > static_cast<std::size_t>(kTextRows) ? "; the rows after the last are ignored"
                                                                            : "; the missing rows are unusable"));
    }
    for (std::size_t i = 0; i < count && i < static_cast<std::size_t>(kTextRows); ++i) {
        out.texts[i] = readRow((*rows)[i], i, englishKeys, out.problems);
    }
    return out;
}

}  // namespace tussle
