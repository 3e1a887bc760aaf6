/*
 * Converts the statistics between file bytes and records. Reading unwraps the container, checks
 * the text with the bounded parser, parses it again with ordered keys, and keeps each value both
 * as raw JSON text and, where possible, as an int. Writing puts that raw text back, so fields the
 * balancer does not know survive a load and save. The writer returns bare JSON; wrapping it in the
 * container is left to the caller.
 */
#include "friends/ai_statistics_file.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/services/json.hpp"
#include "platform/services/nrbf.hpp"

namespace tussle {

namespace {

using ordered = nlohmann::ordered_json;

constexpr const char* kList = "ai_statistics";
constexpr const char* kWin = "Player_Total_Win";
constexpr const char* kLose = "Player_Total_Lose";
constexpr const char* kPlayed = "Total_Played_Level";

// A value's text as the readers see it, read as a decimal integer.
std::optional<int> valueOf(const ordered& v) {
    if (v.is_string()) return platform::parseInt32(v.get_ref<const std::string&>());
    if (v.is_number_integer()) {
        // The unsigned case is split off so that a value above the int64 range is not misread as
        // negative. 2147483648 is one too large and gives none; a number with a fraction part,
        // such as 3000.0, also gives none.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            return u > 2147483647u ? std::nullopt : std::optional<int>(static_cast<int>(u));
        }
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

void keepNewest(std::vector<AIStatisticRecord>& records) {
    if (records.size() > kAIStatisticsKept)
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kAIStatisticsKept));
}

}  // namespace

// A key that is absent and a key whose value is not an integer both give none, so callers need one
// check.
std::optional<int> AIStatisticRecord::get(std::string_view key) const {
    for (const Field& f : fields)
        if (f.key == key) return f.value;
    return std::nullopt;
}

AIStatisticsFile ReadAIStatistics(std::string_view bytes) {
    AIStatisticsFile out;
    const std::optional<std::string> text = platform::nrbfReadString(bytes);
    if (!text) return out;
    // The bounded parse refuses oversized or deeply nested text; the ordered
    // one keeps each record's keys in file order.
    const std::optional<nlohmann::json> checked = platform::parseJsonBounded(*text);
    if (!checked || !checked->is_object()) return out;
    // With exceptions switched off, a parse failure comes back as a discarded value, which the
    // next line tests.
    const ordered root = ordered::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return out;
    // From here the file counts as usable, even if the list or the totals turn out to be bad.
    out.container = true;

    const auto list = root.find(kList);
    if (list == root.end() || !list->is_array()) {
        out.listError = true;
    } else {
        for (const ordered& element : *list) {
            if (!element.is_object()) {
                out.listError = true;
                break;
            }
            AIStatisticRecord record;
            for (auto it = element.begin(); it != element.end(); ++it)
                record.fields.push_back({it.key(), it.value().dump(-1, ' ', false, ordered::error_handler_t::replace),
                                         valueOf(it.value())});
            out.records.push_back(std::move(record));
        }
        keepNewest(out.records);
    }
    const auto total = [&](const char* key) -> std::optional<int> {
        const auto it = root.find(key);
        return it == root.end() ? std::nullopt : valueOf(*it);
    };
    out.totalWin = total(kWin);
    out.totalLose = total(kLose);
    out.totalPlayed = total(kPlayed);
    return out;
}

// The array is joined by hand because each field already holds finished JSON text. No records give
// "[]", which reads back as a valid empty list without listError.
std::string WriteAIStatistics(const std::vector<AIStatisticRecord>& records, int win, int lose, int played) {
    std::string list = "[";
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0) list += ',';
        platform::SaveTextWriter w;
        for (const AIStatisticRecord::Field& f : records[i].fields) w.addRaw(f.key, f.json);
        list += w.str();
    }
    list += ']';
    platform::SaveTextWriter w;
    w.addRaw(kList, list);
    w.addInt(kWin, win);
    w.addInt(kLose, lose);
    w.addInt(kPlayed, played);
    return w.str();
}

}  // namespace tussle
