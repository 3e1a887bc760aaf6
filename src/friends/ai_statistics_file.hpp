#pragma once
// The bytes of "ai.dat": the one-string container holding a JSON object with
// the balancer's records of won levels and three lifetime totals. Reading and
// writing only; the balancer (ai.hpp) owns the file. Kept apart so that the
// fuzzer drives exactly this code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tussle {

// One statistics record: its keys in file order, each with its JSON text and,
// when that reads as a decimal integer, the number.
struct AIStatisticRecord {
    struct Field {
        std::string key;
        std::string json;  // the value as JSON text, written back unchanged
        std::optional<int> value;
    };
    std::vector<Field> fields;
    std::optional<int> get(std::string_view key) const;
};

// What reading "ai.dat"'s bytes gives. `container` false: not a readable file
// (not the one-string container, or its text is not a JSON object); then
// nothing else is set. `listError`: "ai_statistics" was missing, not an
// array, or held an element that is not an object (the records before it are
// kept). Totals missing or not integers stay unset.
struct AIStatisticsFile {
    bool container = false;
    bool listError = false;
    std::vector<AIStatisticRecord> records;
    std::optional<int> totalWin, totalLose, totalPlayed;
};
// At most this many records are kept, the newest: enough for every query.
inline constexpr size_t kAIStatisticsKept = 1000;
AIStatisticsFile ReadAIStatistics(std::string_view bytes);
// The file text: {"ai_statistics":[...],"Player_Total_Win":..,...} without whitespace.
std::string WriteAIStatistics(const std::vector<AIStatisticRecord>& records, int win, int lose, int played);

}  // namespace tussle
