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
// records until the roster itself is built; its progress values read like
// the roster's properties).
class FriendsSector {
public:
    struct Tag {
        std::string Name;
    };
    std::string FriendPrefab;  // template of the friend's figure
    Tag FriendTagSectors;
    int TrophyRank() const { return trophyRank_; }
    void TrophyRank(int value) { trophyRank_ = value; }
    int TrophyCount() const { return trophyCount_; }
    void TrophyCount(int value) { trophyCount_ = value; }
    int Friend_Power_Rank() const { return powerRank_; }
    void Friend_Power_Rank(int value) { powerRank_ = value; }

private:
    int trophyRank_ = 1;
    int trophyCount_ = 0;
    int powerRank_ = 1;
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

    // A friend index restored from outside (the preferences): itself when it
    // names a friend of the roster, else 0 (friends_manager_selection.cpp).
    int ClampFriendIndex(int index) const;
    // ---- the least of the progress file (friends_manager_file.cpp)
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
