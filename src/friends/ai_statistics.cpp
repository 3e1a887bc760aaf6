// The balancer's statistics: "ai.dat" (the one-string container holding a
// JSON object: the records of won levels and three lifetime totals) and the
// queries over the records that choose a run's starting simplicity.
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "friends/ai.hpp"
#include "platform/core/math.hpp"
#include "platform/services/files.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"
#include "platform/services/nrbf.hpp"

namespace tussle {

namespace {

// New records are appended at the back, so erasing from the front drops the oldest: with 1001
// records held, exactly one goes.
void keepNewest(std::vector<AIStatisticRecord>& records) {
    if (records.size() > kAIStatisticsKept)
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kAIStatisticsKept));
}

}  // namespace

// ---- the file ---------------------------------------------------------------------------------------------

std::string AI::PrepareGameData() const {
    // The totals convert to plain ints here, so the text is a snapshot of the list and all three
    // totals in memory.
    return WriteAIStatistics(AIStatisticsList, PlayerTotalWin, PlayerTotalLose, TotalPlayedLevel);
}

// The counter goes up before the write is tried, so fileWrites() includes attempts that fail.
void AI::SaveGameData(const std::string& jsonString) {
    ++fileWrites_;
    const std::string bytes = platform::nrbfWriteString(jsonString);
    // An empty result from the wrapping counts as a failure and skips the replace, so an existing
    // file is not overwritten with nothing.
    if (bytes.empty() || !platform::dataFolder().replace(game_data, bytes))
        platform::logError("ai.dat could not be written; the statistics stay in memory until the next change");
}

// Loaded records are appended to the list in memory, which is not cleared first, and the result is
// then cut to the newest ones.
std::optional<std::string> AI::LoadGameData() {
    const platform::DataFolder& folder = platform::dataFolder();
    if (!folder.exists(game_data)) return std::nullopt;
    const std::optional<std::string> bytes = folder.readAll(game_data);
    AIStatisticsFile file;
    // If the read fails, `file` keeps its defaults with `container` false and takes the same path
    // as a damaged file.
    if (bytes) file = ReadAIStatistics(*bytes);
    if (!file.container) {
        platform::logError("ai.dat is not a statistics file; it is kept aside and the defaults are written");
        folder.keepAside(game_data);
        return std::nullopt;
    }
    for (AIStatisticRecord& r : file.records) AIStatisticsList.push_back(std::move(r));
    keepNewest(AIStatisticsList);
    if (file.listError) platform::logError("AI STATISTICS ERROR");
    // load() is used instead of assignment because assigning to a total saves at once, which would
    // rewrite the file while the later totals are still unread. A total missing from the file
    // leaves the value in memory as it is.
    if (file.totalWin) PlayerTotalWin.load(*file.totalWin);
    if (file.totalLose) PlayerTotalLose.load(*file.totalLose);
    if (file.totalPlayed) TotalPlayedLevel.load(*file.totalPlayed);
    // `bytes` is set here, since `container` can only become true after a successful read.
    return platform::nrbfReadString(*bytes);
}

// Appends one record, trims the list and rewrites the whole file once. The parameter LoseLevel
// hides the method of the same name, so the value stored is the caller's, not the preference.
void AI::SaveAIStatistics(int level, int LeftHealt, int Winlevel, int LoseLevel, float CurruentSimp) {
    AIStatisticRecord record;
    const auto add = [&](std::string_view key, int v) {
        // Each number is stored both as JSON text, for writing, and as an int, so the queries can
        // use the new record without a reload.
        record.fields.push_back({std::string(key), std::to_string(v), v});
    };
    add(level_number, level);
    add(left_healt, LeftHealt);
    add(ai_win_level, Winlevel);
    add(ai_lose_level, LoseLevel);
    // The fraction is cut off: 3150.7 is stored as 3150.
    add(ai_simp, platform::truncateToInt(CurruentSimp));
    AIStatisticsList.push_back(std::move(record));
    keepNewest(AIStatisticsList);
    save();
}

// ---- the queries ------------------------------------------------------------------------------------------

namespace {

// The sum is a long long because many int values added together can exceed an int. Division
// truncates: 3000 and 3001 give 6001 / 2 = 3000.
int meanTruncated(long long sum, size_t n) { return n == 0 ? 0 : static_cast<int>(sum / static_cast<long long>(n)); }

}  // namespace

// The search runs from the oldest record, so a level recorded twice answers with its earlier
// simplicity. Without a match the previous run's value is returned.
int AI::GetSimplicity(int level) const {
    for (const AIStatisticRecord& r : AIStatisticsList) {
        const std::optional<int> l = r.get(level_number), s = r.get(ai_simp);
        if (l && s && *l == level) return *s;
    }
    return platform::truncateToInt(lastsimplicity);
}

int AI::GetCustomHealtLeftSimplicity(int HealtLeft) const {
    long long sum = 0;
    size_t n = 0;
    for (const AIStatisticRecord& r : AIStatisticsList) {
        const std::optional<int> h = r.get(left_healt), s = r.get(ai_simp);
        if (h && s && *h <= HealtLeft) {
            sum += *s;
            ++n;
        }
    }
    // At least 11 matching records are needed before their mean counts; with 10 the previous run's
    // simplicity is returned.
    if (n < 11) return platform::truncateToInt(lastsimplicity);
    const int mean = meanTruncated(sum, n);
    platform::logInfo("GetCustomHealtLeftSimplicity = " + std::to_string(mean));
    return mean;
}

int AI::GetMinHealtLeftSimplicity() const {
    // The first pass finds the least health among records that also hold a simplicity, the second
    // returns the simplicity of the oldest record with that health.
    std::optional<int> least;
    for (const AIStatisticRecord& r : AIStatisticsList)
        if (const std::optional<int> h = r.get(left_healt); h && r.get(ai_simp) && (!least || *h < *least)) least = h;
    // The 0 has no effect on an empty search: if no record had both values, none can match below
    // either.
    const int m = least.value_or(0);
    for (const AIStatisticRecord& r : AIStatisticsList) {
        const std::optional<int> h = r.get(left_healt), s = r.get(ai_simp);
        if (h && s && *h == m) return *s;
    }
    return platform::truncateToInt(lastsimplicity);
}

// Records without a readable simplicity are left out of both the sum and the count, so they do not
// pull the mean down.
int AI::GetAvarageSimplicity() const {
    long long sum = 0;
    size_t n = 0;
    for (const AIStatisticRecord& r : AIStatisticsList)
        if (const std::optional<int> s = r.get(ai_simp)) {
            sum += *s;
            ++n;
        }
    if (n == 0) return platform::truncateToInt(lastsimplicity);
    const int mean = meanTruncated(sum, n);
    platform::logInfo("GetAvarageSimplicity = " + std::to_string(mean));
    return mean;
}

// Averages the records whose win streak equals the argument exactly; unlike the health query, a
// single match is enough.
int AI::GetWinlevelSimplicity(int WinLevel) const {
    long long sum = 0;
    size_t n = 0;
    for (const AIStatisticRecord& r : AIStatisticsList) {
        const std::optional<int> w = r.get(ai_win_level), s = r.get(ai_simp);
        if (w && s && *w == WinLevel) {
            sum += *s;
            ++n;
        }
    }
    if (n == 0) return platform::truncateToInt(lastsimplicity);
    const int mean = meanTruncated(sum, n);
    platform::logInfo("GetWinlevelSimplicity = " + std::to_string(mean));
    return mean;
}

}  // namespace tussle
