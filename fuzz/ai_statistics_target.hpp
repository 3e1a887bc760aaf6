#pragma once

// The reading path of the balancer's statistics file from raw bytes to
// records and totals, shared by the fuzzer and the corpus replay test.

#include <cstdlib>
#include <string>
#include <string_view>

#include "friends/ai_statistics_file.hpp"
#include "platform/services/nrbf.hpp"

namespace fuzz {

// Returns whether the bytes read as a statistics file. Aborts when what was
// read does not survive the next save: at most the kept number of records,
// and writing them out and reading them back gives the same records and
// totals with no list fault.
inline bool runAIStatistics(std::string_view bytes) {
    const tussle::AIStatisticsFile file = tussle::ReadAIStatistics(bytes);
    if (!file.container) {
        if (!file.records.empty() || file.listError || file.totalWin) std::abort();
        return false;
    }
    if (file.records.size() > tussle::kAIStatisticsKept) std::abort();

    const int win = file.totalWin.value_or(0), lose = file.totalLose.value_or(0), played = file.totalPlayed.value_or(0);
    const std::string text = tussle::WriteAIStatistics(file.records, win, lose, played);
    const tussle::AIStatisticsFile back = tussle::ReadAIStatistics(platform::nrbfWriteString(text));
    if (!back.container || back.listError || back.records.size() != file.records.size()) std::abort();
    if (back.totalWin != win || back.totalLose != lose || back.totalPlayed != played) std::abort();
    for (size_t i = 0; i < file.records.size(); ++i) {
        const auto& a = file.records[i].fields;
        const auto& b = back.records[i].fields;
        if (a.size() != b.size()) std::abort();
        for (size_t k = 0; k < a.size(); ++k)
            if (a[k].key != b[k].key || a[k].json != b[k].json || a[k].value != b[k].value) std::abort();
    }
    return true;
}

}  // namespace fuzz
