// "friendsdata.dat", read by FriendsManager's own loader: any file either
// loads or is put aside, and the file the roster writes loads back.
//
// The roster's records come with the friends' own work; their reads and
// the rule that a written file loads back to the same roster go here then.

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
    first.SaveGameData(first.PrepareGameData());
    tussle::FriendsManager second;
    fuzz::check(second.LoadGameData().has_value(), "the file the roster wrote loads");
    return 0;
}
