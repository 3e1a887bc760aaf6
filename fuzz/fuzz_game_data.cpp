// "gamedata.dat" read by GameData's own loader: any file either loads key by
// key or is put aside, and the file the loader then writes must load back to
// the very same state.

#include <string>

#include "fuzz/json_mutator.hpp"
#include "fuzz/target.hpp"
#include "platform/services/files.hpp"
#include "shell/game_data.hpp"

namespace {

// A GameData as its awake makes it, without the object around it. A few
// tiers only: every tier's keys are read and written alike, and each one
// more makes every input slower.
struct Loaded {
    tussle::GameData data;
    bool fromFile = false;
    Loaded() {
        data.StarPassMaxTier = 3;
        data.TrophyRoadMaxTier = 2;
        data.StarPassRewardClaim.assign(static_cast<size_t>(data.StarPassMaxTier) + 1, 0);
        data.StarPassFreeRewardClaim.assign(static_cast<size_t>(data.StarPassMaxTier) + 1, 0);
        data.TrophyRoadRewardClaim.assign(static_cast<size_t>(data.TrophyRoadMaxTier) + 1, 0);
        fromFile = data.LoadGameData().has_value();
        if (!fromFile) data.SaveGameData(data.PrepareGameData());
    }
};

}  // namespace

TUSSLE_FUZZ_CONTAINER_JSON_MUTATOR()

TUSSLE_FUZZ_TARGET(game_data) {
    fuzz::putDataFile("gamedata.dat", fuzz::text(data, size));
    Loaded first;
    const std::string state = first.data.PrepareGameData();
    fuzz::check(first.data.openedLevel() >= 1, "the unlocked level is at least 1");
    fuzz::check(platform::dataFolder().exists("gamedata.dat"), "the loader leaves a file behind");

    Loaded second;
    fuzz::check(second.fromFile, "the file the loader wrote loads");
    fuzz::check(second.data.PrepareGameData() == state, "the file the loader wrote loads back the same state");
    return 0;
}
