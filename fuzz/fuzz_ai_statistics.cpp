// "ai.dat", read by the balancer's own loader: any file either loads or is
// put aside, loading never writes, what was read keeps at most the kept
// number of records, and the file the balancer writes loads back to the
// same statistics.

#include <string>

#include "friends/ai.hpp"
#include "fuzz/json_mutator.hpp"
#include "fuzz/target.hpp"
#include "platform/services/files.hpp"

TUSSLE_FUZZ_CONTAINER_JSON_MUTATOR()

TUSSLE_FUZZ_TARGET(ai_statistics) {
    const std::string bytes(fuzz::text(data, size));
    fuzz::putDataFile("ai.dat", bytes);
    tussle::AI first;
    if (!first.LoadGameData()) {
        fuzz::check(platform::dataFolder().exists("ai.dat.corrupt"), "a file that does not load is put aside");
    } else {
        fuzz::check(platform::dataFolder().readAll("ai.dat") == bytes, "loading never rewrites the file");
    }
    fuzz::check(first.fileWrites() == 0, "loading never writes");
    fuzz::check(first.AIStatisticsList.size() <= tussle::kAIStatisticsKept, "at most the kept records");
    const std::string written = first.PrepareGameData();
    first.SaveGameData(written);
    tussle::AI second;
    fuzz::check(second.LoadGameData().has_value(), "the file the balancer wrote loads");
    fuzz::check(second.PrepareGameData() == written, "the file the balancer wrote loads back to the same statistics");
    return 0;
}
