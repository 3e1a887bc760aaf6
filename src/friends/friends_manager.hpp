#pragma once
// FriendsManager: the friend roster singleton. It holds every friend, bad
// friend and booster card record, the player's selections, the lists and
// statistics derived from progress, and places the figures and cards of the
// friend screens and the board.
//
// Records come from the start-up scene's data: each friend names its figure
// template, its card template and its definition (a JSON text resource read
// once, on the roster's first frame, after every object exists). Progress
// (cards, power ranks, trophy ranks, trophies, unlocks and the booster card
// counts) lives in "friendsdata.dat", rewritten whole, by atomic replace,
// after every change of a progress property; each write then rebuilds what
// is derived from progress (FriendUpdate).
//
// The file is an MS-NRBF container of one string, like "gamedata.dat": a
// compact JSON object of integers with the keys in a fixed order (see
// PrepareGameData).
//
// Singleton: the first object becomes `instance` (a raw pointer, cleared in
// onDestroy() when it points to this object); a later copy destroys its own
// object. The object survives scene loads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

class FriendsManager;

// What a friend's power turns a piece into.
enum class POWER_TYPE : int {
    NONE = 0,
    MiniBomb = 1,
    Rocket = 2,
    HRocket = 3,
    Bomb = 4,
    MedBomb = 5,
    BigBomb = 6,
    Cross = 7,
    ColorHunter = 8,
    Rotor = 9,
};

// What a bad friend's attack does to a piece.
enum class BADPOWER_TYPE : int {
    NONE = 0,
    Ice = 1,
    Bubble = 2,
    Ciko = 3,
    Ball = 4,
    Leg = 5,
    Lock = 6,
    BADIce = 7,
    BAD2Ice = 8,
    BADCiko = 9,
    BADBall = 10,
    BADLeg = 11,
    BAD2Leg = 12,
    BADLock = 13,
};

// The power's name in friend definitions ("MiniBomb", ...); empty for NONE.
std::string_view powerName(POWER_TYPE type);
// The template whose sprite stands for the power (empty for NONE).
std::string_view powerIconPath(POWER_TYPE type);

// One power of a power rank: its kind and how many pieces it changes.
struct ForceSector {
    POWER_TYPE Force = POWER_TYPE::NONE;
    int Value = 0;
};

// One power rank of a friend.
struct FriendPowerRankSector {
    std::vector<ForceSector> ForceSectors;
    int UpgradePrice = 0;
    int Health = 100;
    int Attack = 100;
    int AttackRequiedItemNumber = 18;
    int WinTrophy = 10;
    int Intelligence = 100;
    int Defense = 100;
};

// A friend's identity, from its definition.
struct FriendTagSector {
    std::string Name;
    std::string About;
    std::string id;
    int BeginLevel = 0;
    int Required_Card_Number = 0;
    int Probability = 100;
};

// One friend. The templates and the definition are scene data; the identity
// and the power ranks come from the definition; the five progress properties
// store their value and rewrite the friends file.
class FriendsSector {
public:
    std::string FriendPrefab;   // figure template (carries Friend)
    std::string FriendSticker;  // card template (carries FriendState)
    std::string DataText;       // the definition's text resource
    FriendTagSector FriendTagSectors;
    std::vector<FriendPowerRankSector> FriendPowerRankSectors;

    int Opened() const { return opened_; }
    void Opened(int value);
    int Curruent_Card_Number() const { return cards_; }
    void Curruent_Card_Number(int value);
    int Friend_Power_Rank() const { return powerRank_; }
    void Friend_Power_Rank(int value);
    int TrophyRank() const { return trophyRank_; }
    void TrophyRank(int value);
    int TrophyCount() const { return trophyCount_; }
    void TrophyCount(int value);

    // Whether the definition was read (a friend without one has no power
    // ranks, is never selectable and counts in no average).
    bool HasDefinition() const { return !FriendPowerRankSectors.empty(); }
    // Power rank entry `rank` (1-based), clamped to the ranks there are;
    // none when the friend has no ranks.
    const FriendPowerRankSector* RankEntry(int rank) const;
    // The entry of the current power rank.
    const FriendPowerRankSector* CurrentRank() const { return RankEntry(powerRank_); }

private:
    friend class FriendsManager;
    void store(int& slot, int value);
    FriendsManager* owner_ = nullptr;  // the roster that holds this record (set by it)
    int opened_ = 0;
    int cards_ = 0;
    int powerRank_ = 1;
    int trophyRank_ = 1;
    int trophyCount_ = 0;
};

// One bad friend. Name, About, BeginLevel and Probability are scene data and
// drive no rule; the five stats are recomputed from the unlocked friends.
struct BadFriendsSector {
    std::string Name;
    std::string About;
    int BeginLevel = 0;
    int Health = 80;
    int Attack = 20;
    int WinTrophy = 7;
    int Intelligence = 25;
    int Defense = 20;
    int Probability = 100;
};

// One bad power on a bad friend's figure.
struct BadFriendForceSector {
    BADPOWER_TYPE Force = BADPOWER_TYPE::NONE;
    int Value = 0;
};

// One kind of booster card (0 single, 1 row, 2 column breaker).
class BoostersSector {
public:
    std::string Name;
    std::string About;
    int Required_Card_Number = 0;
    int Probability = 100;

    int Curruent_Card_Number() const { return cards_; }
    void Curruent_Card_Number(int value);

private:
    friend class FriendsManager;
    FriendsManager* owner_ = nullptr;
    int cards_ = 0;
};

class FriendsManager : public platform::Component {
public:
    static FriendsManager* instance;

    // The roster's progress file in the persistent data folder.
    static constexpr std::string_view friend_data = "friendsdata.dat";
    // Bad friend figure n is the template kBadFriendBase + n (n = 0 .. 29).
    static constexpr std::string_view kBadFriendBase = "Prefabs/FRIENDS/GAMEPLAY/Bad_Friend_Base_";
    static constexpr int kMaxBadFriends = 30;
    static constexpr std::string_view kLockFriend = "Prefabs/FRIENDS/MAP/LockFriend";
    static constexpr std::string_view kStickerLock = "Prefabs/FRIENDS/STICKERS/Sticker_Lock";
    static constexpr std::string_view kStickerBooster = "Prefabs/FRIENDS/STICKERS/Booster_";
    static constexpr std::string_view kStickerGem = "Prefabs/FRIENDS/STICKERS/Sticker_Gem";
    static constexpr std::string_view kStickerGold = "Prefabs/FRIENDS/STICKERS/Sticker_Gold";
    static constexpr std::string_view kStickerUnlimitedLife = "Prefabs/FRIENDS/STICKERS/Sticker_UnlimitedLife";
    // A definition with fewer ranks than this is reported at load: the bad
    // friends' statistics read ranks up to 8 late in the game.
    static constexpr int kExpectedRanks = 8;

    // The friend screen now shown.
    enum class STAGE_FRIEND : int { MAP_LIST = 0, LEVEL_PLAY_LIST = 1, REWARD_LIST = 2, GAMEPLAY_LIST = 3, LOBBY = 4 };

    STAGE_FRIEND Stage = STAGE_FRIEND::LOBBY;
    int BadFriendsValue = 0;  // bad friend figure templates found at start (0 .. 30)
    int openedBadFriend = 0;  // bad friends in play (FriendUpdate)
    std::vector<FriendsSector> FriendsSectors;
    std::vector<BadFriendsSector> BadFriendsSectors;
    std::vector<BoostersSector> BoostersSectors;
    std::vector<int> openedFriendsList;     // unlocked friends in the order added; never shrinks
    std::vector<int> DiscoredFriensList;    // friends shown as still to be collected (at most 10)
    FriendsSector SelectedFriendSector;     // copy of the record of the figure last placed as current
    int SelectedFriendNum = 0;              // the friend chosen for the current screen or level
    int SelectedLobbyFriendNum = 0;         // the friend shown on the map
    int SelectedBadFriendNum = 0;           // the bad friend of the current level
    platform::ObjectRef SelectedFriend;     // the friend figure now shown
    platform::ObjectRef SelectedBadFriend;  // the bad friend figure now shown
    // Raised for one frame while the card lists are cleared (the cards'
    // self-removing markers go in that frame).
    bool DestroyObje = false;
    bool FriendSelected = false;

    // Largest stats over all friends and ranks (the screens' slider ranges).
    int maxTrophy = 0, maxDefense = 0, maxAttack = 0, maxHealth = 0, maxAttackRequiedItemNumber = 0,
        maxIntelligence = 0;
    // Average stats of the unlocked friends at the next band's rank (Up) and
    // at the current band's rank (Current).
    int UpTrophy = 0, UpDefense = 0, UpAttack = 0, UpHealth = 0, UpAttackRequiedItemNumber = 0, UpIntelligence = 0;
    int CurrentTrophy = 0, CurrentDefense = 0, CurrentAttack = 0, CurrentHealth = 0, CurrentAttackRequiedItemNumber = 0,
        CurrentIntelligence = 0;

    // ---- definitions
    // Reads every friend's definition into its record. A record whose
    // definition is missing or faulty keeps no definition (logged); the
    // records after it still load.
    void LoadFriendData();
    // Reads one definition text into `record`; false (and `error` says why)
    // when the text breaks the definition's form, leaving the record as it was.
    static bool ParseFriendDefinition(std::string_view text, FriendsSector& record, std::string& error);
    void SelectFriend(int Index) { SelectedFriendNum = Index; }
    // A friend index restored from outside (the preferences): itself when it
    // names a friend of the roster, else 0 (logged).
    int ClampFriendIndex(int index) const;

    // ---- the progress file
    // The JSON text of the current progress; logs "PrepareGameData".
    std::string PrepareGameData();
    // Writes the file holding `jsonString` (atomic replace), logs
    // "SaveGameData", then FriendUpdate. A failed write is logged; the
    // progress stays in memory and the next change writes again.
    void SaveGameData(const std::string& jsonString);
    // Reads the file into the records and returns its text; none when there
    // is no file (logged "LoadGameData") or when it is damaged (kept aside as
    // ".corrupt", logged). Values are set without a write each; the file is
    // written once at the end, only when the fixups changed its bytes.
    std::optional<std::string> LoadGameData();
    // Rebuilds the unlocked and discovered lists, the maxima, the averages
    // and the bad friends' statistics.
    void FriendUpdate();
    void MaxValues();
    void UpdateBadFriendStats(int requedPowerRank);
    void CreateAvarageStatsList(int PowerRank);
    // Puts the progress held in memory back to a fresh install's, writing
    // nothing (used when all progress is deleted).
    void ResetToDefaults();

    // ---- figures
    // The selected friend's figure on the current screen's stand (no
    // target) or under `Target`; with `Destroy` it replaces the current
    // figure and, on the board, sets the friend health bar.
    void StartCallFriend(platform::GameObject* Target, bool Destroy);
    // Friend `index` under `Target` as the current figure, the older figure kept.
    void StartCallFriend(platform::GameObject* Target, int index);
    void DestroyPrefabs();
    void DestroyBadFriendPrefabs();
    // Picks the level's bad friend and places it.
    void StartSelectBadFriend();
    // The bad friend of `level` by the level bands and goal kinds.
    int ChooseBadFriend(int level) const;
    // Places bad friend SelectedBadFriendNum; on the board with no target it
    // also sets the bad friend health bar and the trophies a loss costs.
    void CallBadFriend(platform::GameObject* Target);
    // The locked placeholder on the current screen's locked-figure stand.
    void StartLockFriend();
    void StartMoreStickFriend() { StartLockFriend(); }

    // ---- texts, power icons, card lists, reward cards
    void CollectedInfoText(int Index);
    void ToBeCollectedInfoText();
    void LockedInfoText();
    // Rebuilds `PowerList` with one icon per power of friend FrndIndex's rank PowerRank.
    void CreatePowerList(int PowerRank, int FrndIndex, std::vector<platform::ObjectRef>& PowerList);
    void addPowerBadObje(std::string_view iconTemplate, POWER_TYPE type, int count,
                         std::vector<platform::ObjectRef>& PowerList);
    void StartCreatePowerImage(platform::GameObject* Canvas, std::vector<platform::ObjectRef>& List);
    // Starts the card list routine of the current screen.
    void CreateList();
    platform::Routine StartCreateList();
    void CallRewardFriend(int index, int RewardCardValue);
    void CallRewardBooster(int index, int RewardCardValue);
    void CallRewardGem();
    void CallRewardGold();
    void CallRewardLifeTime();

    // The friend index's record; none outside the roster.
    FriendsSector* FriendRecord(int index);
    const FriendsSector* FriendRecord(int index) const;
    const BadFriendsSector* BadFriendRecord(int index) const;
    // Whether friend `index` can be taken into a level (it has power ranks).
    bool Selectable(int index) const;

    // Times this object has written the file (tests).
    int fileWrites() const { return fileWrites_; }

    FriendsManager() = default;
    FriendsManager(const FriendsManager& other);

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    friend class FriendsSector;
    friend class BoostersSector;
    // Re-points every record at this roster (after the records were set or copied).
    void bindRecords();
    // A record property changed: the file is rewritten, unless a load is
    // setting fields (it writes once at its end).
    void progressChanged();
    void countBadFriendTemplates();
    platform::GameObject* standFor(int which) const;  // 0 friend, 1 bad friend, 2 locked
    platform::GameObject* rewardGiftList() const;
    void placeUnder(platform::GameObject* obj, platform::GameObject* parent) const;

    bool loading_ = false;
    int fileWrites_ = 0;
};

// Scene data readers of the record types.
bool readField(const nlohmann::json& j, FriendsSector& out, const platform::LoadContext& ctx);
bool readField(const nlohmann::json& j, BadFriendsSector& out, const platform::LoadContext& ctx);
bool readField(const nlohmann::json& j, BoostersSector& out, const platform::LoadContext& ctx);
bool readField(const nlohmann::json& j, BadFriendForceSector& out, const platform::LoadContext& ctx);

void registerFriendsManager();

}  // namespace tussle
