// "gamedata.dat" read by GameData's own loader: any file either loads key by
// key or is put aside, and the file the loader then writes must load back to
// the very same state.

#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz/json_mutator.hpp"
#include "fuzz/target.hpp"
#include "platform/services/files.hpp"
#include "platform/services/nrbf.hpp"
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

#ifdef TUSSLE_LIBFUZZER
// Most mutations change the save text inside a well-formed container, the
// rest the container's bytes.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    const auto text = platform::nrbfReadString(fuzz::text(data, size));
    if (!text || seed % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::string buffer = *text;
    buffer.resize(std::max(maxSize, buffer.size()));
    const size_t n = fuzz::mutateJson(reinterpret_cast<uint8_t*>(buffer.data()), text->size(), buffer.size(), seed, 0);
    buffer.resize(n);
    const std::string bytes = platform::nrbfWriteString(buffer);
    if (bytes.empty() || bytes.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, bytes.data(), bytes.size());
    return bytes.size();
}
#endif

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
