// "friendsdata.dat", read by FriendsManager's own loader: any file either
// loads or is put aside, and the file the roster writes loads back to the
// same roster.

#include <string>

#include "friends/friends_manager.hpp"
#include "fuzz/json_mutator.hpp"
#include "fuzz/target.hpp"
#include "platform/services/files.hpp"

TUSSLE_FUZZ_CONTAINER_JSON_MUTATOR()

TUSSLE_FUZZ_TARGET(friends_data) {
    fuzz::putDataFile("friendsdata.dat", fuzz::text(data, size));
    tussle::FriendsManager first;
    if (!first.LoadGameData())
        fuzz::check(platform::dataFolder().exists("friendsdata.dat.corrupt"), "a file that does not load is put aside");
    const std::string written = first.PrepareGameData();
    first.SaveGameData(written);
    tussle::FriendsManager second;
    fuzz::check(second.LoadGameData().has_value(), "the file the roster wrote loads");
    fuzz::check(second.PrepareGameData() == written, "the file the roster wrote loads back to the same roster");
    return 0;
}
