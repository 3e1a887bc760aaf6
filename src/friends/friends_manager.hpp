#pragma once
// FriendsManager: the friend roster singleton. For now it holds only what the
// shell reads and resets: the three friend selections and the name of the
// roster's progress file. The records and the file itself come with the
// friends' own work.
//
// Singleton: the first object becomes `instance` (a raw pointer, cleared in
// onDestroy() when it points to this object); a later copy destroys its own
// object. The object survives scene loads.
#include <string_view>

#include "platform/core/object.hpp"

namespace tussle {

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

    // Puts the progress held in memory back to a fresh install's, writing
    // nothing (used when all progress is deleted).
    void ResetToDefaults();

    void awake() override;
    void onDestroy() override;
};

void registerFriendsManager();

}  // namespace tussle
