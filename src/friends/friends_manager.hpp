#pragma once
// FriendsManager: the friend roster singleton. For now it holds only what the
// shell reads and resets: the three friend selections and the name of the
// roster's progress file. The records and the file itself come with the
// friends' own work.
//
// Singleton: the first object becomes `instance` (a raw pointer, cleared in
// onDestroy() when it points to this object); a later copy destroys its own
// object. The object survives scene loads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"

namespace tussle {

// One friend's record as the map reads it (the least of the roster's
// records until the roster itself is built).
struct FriendsSector {
    struct Tag {
        std::string Name;
    };
    int TrophyCount = 0;        // trophies won with the friend
    int Friend_Power_Rank = 1;  // power rank
    Tag FriendTagSectors;
    std::string FriendPrefab;  // template of the friend's figure
    int TrophyRank() const { return trophyRank_; }
    void TrophyRank(int value) { trophyRank_ = value; }

private:
    int trophyRank_ = 1;
};

class FriendsManager : public platform::Component {
public:
    static FriendsManager* instance;

    // The roster's progress file in the persistent data folder.
    static constexpr std::string_view friend_data = "friendsdata.dat";

    int SelectedFriendNum = 0;       // the friend chosen for the next level
    int SelectedLobbyFriendNum = 0;  // the friend shown on the map
    int SelectedBadFriendNum = 0;    // the bad friend of the next level
    // Set while the friend screens tear down their figures (companions end with them).
    bool DestroyObje = false;
    std::vector<FriendsSector> FriendsSectors;

    // ---- start-up hooks (friends_manager_file.cpp)
    // A friend index restored from outside (the preferences): itself when it
    // names a friend of the roster, else 0.
    int ClampFriendIndex(int index) const;
    // Reads "friendsdata.dat" (one MS-NRBF string holding a JSON object) and
    // returns its text; none when there is no file ("LoadGameData" logged) or
    // it cannot be decoded (then it is kept aside and logged).
    std::optional<std::string> LoadGameData();
    // The JSON text of the friends' progress (defaults when nothing was loaded).
    std::string PrepareGameData() const;
    // Writes `text` as the friends file and logs "SaveGameData".
    void SaveGameData(const std::string& text);

    // Puts the progress held in memory back to a fresh install's, writing
    // nothing (used when all progress is deleted).
    void ResetToDefaults();

    void awake() override;
    void onDestroy() override;
};

void registerFriendsManager();

}  // namespace tussle
