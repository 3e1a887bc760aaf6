#pragma once
// RewardManager: the one chest service of the run. It holds the chest table
// (one row per chest kind), the chest being opened and what was drawn for
// it, and the two flags through which the chest popup and the reward cards
// hand the turn to each other:
//   - the popup lowers NextReward, creates one card and waits for it again;
//   - a card's counter lowers NextCard while it counts and raises it when done;
//   - the card then raises NextReward, and the popup goes on.
//
// Nothing a chest gives waits for its card: DrawChest credits every amount
// (cards, breakers, gold, gems, XP, the unlimited-life window) and saves it
// at the moment of the draw; the cards only show what was credited. A chest
// that was handed out but not yet drawn is kept as a pending record in the
// preferences from StartRewardChest on, so a quit or a crash before the
// draw loses nothing: the map reopens it on its next arrival.
//
// Singleton: the first object becomes `instance` (cleared in onDestroy() when
// it points to this object); a later copy destroys its own object. The
// object survives scene loads.
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {
struct LoadContext;
}

namespace tussle {

enum class CHEST_TYPE : int {
    WoodChest = 0,
    SilverChest = 1,
    GoldChest = 2,
    GemChest = 3,
    MegaChest = 4,
    ExtraChest = 5,  // won by a rewarded ad; dropped into the chest popup that is open
    Gold = 6,        // the caller's gold amount
    Gem = 7,         // the caller's gem amount
    Character = 8,   // one named friend
    Life = 9,        // an unlimited-life window
};
constexpr int kChestKinds = 10;

// One row of the chest table. Every Min/Max pair is drawn from Min
// inclusive to Max exclusive (Min when they are equal).
struct ChestManagerSector {
    CHEST_TYPE ChestType = CHEST_TYPE::WoodChest;
    int FrndIndex = 0;  // the friend a Character row unlocks
    int RewardFriendsMinNumber = 1, RewardFriendsMaxNumber = 3;
    int RewardBoostersMinNumber = 1, RewardBoostersMaxNumber = 3;
    int RewardFriendMinValue = 2, RewardFriendMaxValue = 5;
    int RewardBoosterMinValue = 4, RewardBoosterMaxValue = 8;
    int RewardGemMinValue = 2, RewardGemMaxValue = 5;
    int RewardGoldMinValue = 54, RewardGoldMaxValue = 105;
    float RewardLifeTimeValue = 0;  // seconds of unlimited lives; 0 = none
    std::string Title;              // the chest's name on its popup and information popup
};

bool readField(const nlohmann::json& j, ChestManagerSector& out, const platform::LoadContext& ctx);

// A chest handed out and not yet drawn: what StartRewardChest was given.
struct PendingChest {
    int id = 0;
    CHEST_TYPE kind = CHEST_TYPE::WoodChest;
    int gold = 0;
    int gem = 0;
    float lifeTime = 0;
    int friendIndex = 0;
};

// What one booster card shows: the kind's cards after this chest's cards
// were added and before full sets turned into breakers.
struct BoosterCardReveal {
    int kind = 0;
    int won = 0;       // cards this chest gave
    int count = 0;     // the kind's cards with them, before the sets were taken
    int required = 0;  // cards of one set
    int sets = 0;      // breakers the sets gave
};

// What one friend card shows.
struct FriendCardReveal {
    int index = 0;
    int won = 0;            // cards this chest gave
    int count = 0;          // the friend's cards with them
    int required = 0;       // cards that unlock the friend
    bool unlocked = false;  // this chest unlocked the friend
};

class RewardManager : public platform::Component {
public:
    static RewardManager* instance;
    // Preference key of the pending chests (a JSON list).
    static constexpr std::string_view kPendingKey = "PendingRewardChests";
    // XP every chest gives, with no card of its own.
    static constexpr int kChestXp = 5;

    CHEST_TYPE ChestType = CHEST_TYPE::WoodChest;  // the chest being opened
    ChestManagerSector SelectedChestSector;        // its row, or the row the information popup shows
    std::vector<ChestManagerSector> ChestManager;  // the chest table: row k describes kind k
    platform::ObjectRef RewardPopupObje;           // the chest popup that receives the cards

    bool NextReward = false;      // the popup may go on to the next reward
    bool NextCard = false;        // the card being shown has finished counting
    bool IsRewardsReady = false;  // every draw of the chest is done

    int RewardFriendsNumber = 0;
    int RewardBoostersNumber = 0;
    int RewardGemValue = 0;
    int RewardGoldValue = 0;
    float RewardLifeTimeValue = 0;
    std::string TitleText;  // title on every chest popup

    bool infoPopupOpened = false;  // an information popup stands over the reward flow
    bool AdsRewardPopup = false;   // the extra-chest ad offer was made for the open chest popup
    bool RewardPopup = false;      // a chest draw has started and its popup is not yet closed

    std::vector<int> FriendRewardList;   // friends drawn, in draw order
    std::vector<int> BoosterRewardList;  // booster kinds drawn (0 single, 1 row, 2 column breaker)

    // ---- what the draw credited, for the cards to show
    std::vector<FriendCardReveal> FriendCards;    // in reveal order (the Character row's friend alone)
    std::vector<BoosterCardReveal> BoosterCards;  // in reveal order
    bool LifeStep = false;                        // the chest took its chance at the life window
    bool LifeCard = false;                        // the unlimited-life window was given
    int BoosterWalkWaits = 0;                     // kinds the booster walks passed (0.1 s each)
    int CharacterFriend = -1;                     // the friend a Character row unlocked, else -1

    // Opens a chest of kind `Chest` (a CHEST_TYPE value; anything else opens
    // a wood chest). Callers pass 0 for what their kind does not use. The
    // chest is recorded as pending at once.
    void StartRewardChest(CHEST_TYPE Chest, int Gold, int Gem, float RewardLifeTime, int FrndIndex);
    // Pops `MainObje`: to 1.05 over `time`, back to 1 over `time`.
    platform::Routine MiniScale(platform::ObjectRef MainObje, float time);

    // The row of kind `kind`; a default row when the table lacks it.
    const ChestManagerSector& Row(CHEST_TYPE kind) const;

    // Draws the chest `pendingId` from SelectedChestSector (the popup's open
    // button), credits and saves everything it gives, fills the draw fields
    // and the reveal lists, and drops the pending record. Returns false, with
    // nothing drawn, when the record is not pending (drawn already).
    bool DrawChest(int pendingId);

    // ---- pending chests
    std::vector<PendingChest> PendingChests() const;
    // Opens the first pending chest that no open popup shows (the map's
    // arrival). Returns whether one opened.
    bool ReopenPendingChest();
    // The pending record the chest popup being opened belongs to.
    int CurrentPendingId() const { return currentPending_; }

    void awake() override;
    void onDestroy() override;

private:
    int addPending(const PendingChest& chest);
    void removePending(int id);
    void savePending(const std::vector<PendingChest>& list) const;
    // Steps 1-4 of a chest's opening without the record or the quest count.
    void openChest(const PendingChest& chest);
    void selectRow(const PendingChest& chest);
    int currentPending_ = 0;
};

void registerRewardManager();

}  // namespace tussle
