// The roster's life, its records' progress properties and its registration.
#include "friends/friends_manager.hpp"

#include <algorithm>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace tussle {

// Set by the first manager to wake and null again once that one is destroyed, so users must test
// it.
FriendsManager* FriendsManager::instance = nullptr;

// ---- the power table --------------------------------------------------------------------------

std::string_view powerName(POWER_TYPE type) {
    // A type without a case gives an empty view whose data() is null, so test empty() before using
    // it as a C string.
    switch (type) {
    case POWER_TYPE::MiniBomb: return "MiniBomb";
    case POWER_TYPE::Rocket: return "Rocket";
    case POWER_TYPE::HRocket: return "HRocket";
    case POWER_TYPE::Bomb: return "Bomb";
    case POWER_TYPE::MedBomb: return "MedBomb";
    case POWER_TYPE::BigBomb: return "BigBomb";
    case POWER_TYPE::Cross: return "Cross";
    case POWER_TYPE::ColorHunter: return "ColorHunter";
    case POWER_TYPE::Rotor: return "Rotor";
    default: return {};
    }
}

std::string_view powerIconPath(POWER_TYPE type) {
    // The paths do not follow from the power names (Rocket is "blue_column"), so a new type needs
    // its own case both here and in powerName.
    switch (type) {
    case POWER_TYPE::MiniBomb: return "Prefabs/items/mini_bomb";
    case POWER_TYPE::Rocket: return "Prefabs/items/blue_column";
    case POWER_TYPE::HRocket: return "Prefabs/items/hrocket_row";
    case POWER_TYPE::Bomb: return "Prefabs/items/blue_bomb";
    case POWER_TYPE::MedBomb: return "Prefabs/items/med_bomb";
    case POWER_TYPE::BigBomb: return "Prefabs/items/big_bomb";
    case POWER_TYPE::Cross: return "Prefabs/items/blue_cross";
    case POWER_TYPE::ColorHunter: return "Prefabs/items/colorhunter";
    case POWER_TYPE::Rotor: return "Prefabs/items/rotor";
    default: return {};
    }
}

// ---- records -------------------------------------------------------------------------------------

const FriendPowerRankSector* FriendsSector::RankEntry(int rank) const {
    // Must come before the clamp: with no entries the upper bound would be 0, below the lower
    // bound 1, which std::clamp does not allow.
    if (FriendPowerRankSectors.empty()) return nullptr;
    const int last = static_cast<int>(FriendPowerRankSectors.size());
    // Ranks count from 1 and entries from 0, and a rank outside the table takes the nearest entry.
    // With three entries, rank 0 gives entry 0, rank 3 gives entry 2 and rank 7 gives entry 2 as
    // well.
    const int k = std::clamp(rank, 1, last) - 1;
    return &FriendPowerRankSectors[static_cast<size_t>(k)];
}

// The common path of the progress setters: the value is written first, so the save made by the
// owner already holds it. It saves even when the value is unchanged, and a record without an owner
// is changed in memory only.
void FriendsSector::store(int& slot, int value) {
    slot = value;
    if (owner_ != nullptr) owner_->progressChanged();
}

void FriendsSector::Opened(int value) { store(opened_, value); }
void FriendsSector::Curruent_Card_Number(int value) { store(cards_, value); }
void FriendsSector::Friend_Power_Rank(int value) { store(powerRank_, value); }
void FriendsSector::TrophyRank(int value) { store(trophyRank_, value); }
void FriendsSector::TrophyCount(int value) { store(trophyCount_, value); }

void BoostersSector::Curruent_Card_Number(int value) {
    cards_ = value;
    if (owner_ != nullptr) owner_->progressChanged();
}

// Indices count from 0, and one outside the roster gives null, which callers must test. The sign
// is checked before the cast, as a negative index would turn into a huge size_t. The pointer goes
// into the vector, so it must not be kept across a change of the roster's size.
FriendsSector* FriendsManager::FriendRecord(int index) {
    if (index < 0 || static_cast<size_t>(index) >= FriendsSectors.size()) return nullptr;
    return &FriendsSectors[static_cast<size_t>(index)];
}

const FriendsSector* FriendsManager::FriendRecord(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= FriendsSectors.size()) return nullptr;
    return &FriendsSectors[static_cast<size_t>(index)];
}

const BadFriendsSector* FriendsManager::BadFriendRecord(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= BadFriendsSectors.size()) return nullptr;
    return &BadFriendsSectors[static_cast<size_t>(index)];
}

// With 12 friends, 11 stays and 12 or -1 becomes 0. An empty roster gives 0 too, so the result can
// still have no record and FriendRecord's null must be tested.
int FriendsManager::ClampFriendIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(FriendsSectors.size())) return index;
    if (index != 0) platform::logInfo("LastSelectedFriend " + std::to_string(index) + " is no friend of the roster; 0");
    return 0;
}

bool FriendsManager::Selectable(int index) const {
    const FriendsSector* f = FriendRecord(index);
    return f != nullptr && f->HasDefinition();
}

// Gives each record the pointer through which its setters reach progressChanged. It has to run
// again whenever the vectors are refilled or copied, or a new record's changes would go unsaved.
void FriendsManager::bindRecords() {
    for (FriendsSector& f : FriendsSectors) f.owner_ = this;
    for (BoostersSector& b : BoostersSectors) b.owner_ = this;
    SelectedFriendSector.owner_ = nullptr;  // a copy for reading: its setters write nothing
}

// Each setter call ends here and writes the whole save, so changing three values writes it three
// times. While loading_ is set nothing is written, which keeps half-restored progress out of the
// file.
void FriendsManager::progressChanged() {
    if (loading_) return;
    SaveGameData(PrepareGameData());
}

// ---- life --------------------------------------------------------------------------------------

FriendsManager::FriendsManager(const FriendsManager& other) : platform::Component(other) {
    // Every field but the records' owner: a copy's records belong to the copy.
    Stage = other.Stage;
    // This list is kept by hand: a new field has to be added here, or a copy silently starts with
    // the field's initial value.
    BadFriendsValue = other.BadFriendsValue;
    openedBadFriend = other.openedBadFriend;
    FriendsSectors = other.FriendsSectors;
    BadFriendsSectors = other.BadFriendsSectors;
    BoostersSectors = other.BoostersSectors;
    openedFriendsList = other.openedFriendsList;
    DiscoredFriensList = other.DiscoredFriensList;
    SelectedFriendSector = other.SelectedFriendSector;
    SelectedFriendNum = other.SelectedFriendNum;
    SelectedLobbyFriendNum = other.SelectedLobbyFriendNum;
    SelectedBadFriendNum = other.SelectedBadFriendNum;
    SelectedFriend = other.SelectedFriend;
    SelectedBadFriend = other.SelectedBadFriend;
    DestroyObje = other.DestroyObje;
    FriendSelected = other.FriendSelected;
    // Last, once the vectors are filled, so that a setter on a copied record saves through this
    // object and not through the source.
    bindRecords();
}

// The first manager to wake stays for the whole run. A later one, such as from a scene loaded
// again, removes its whole game object and returns before it can bind or persist.
void FriendsManager::awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        platform::world().destroy(&gameObject());
        return;
    }
    platform::world().dontDestroyOnLoad(&gameObject());
    bindRecords();
}

void FriendsManager::start() {
    // The first frame, once every object of the start-up scene exists.
    if (instance != this) return;
    // Bound again so that records put in since awake have their owner before anything is loaded.
    bindRecords();
    countBadFriendTemplates();
    LoadFriendData();
    // Saved progress is read after the friend data. If there is none to load, the present values
    // are written at once, so a save exists from the first run on.
    if (!LoadGameData()) SaveGameData(PrepareGameData());
}

void FriendsManager::onDestroy() {
    // The test matters for a duplicate destroyed by awake: its end must not clear the pointer to
    // the manager that stays.
    if (instance == this) instance = nullptr;
}

// Figures must be numbered from 0 without a gap: with 0, 1 and 3 present the count is 2 and figure
// 3 is never reached. kMaxBadFriends caps the search.
void FriendsManager::countBadFriendTemplates() {
    BadFriendsValue = 0;
    for (int n = 0; n < kMaxBadFriends; ++n) {
        // The first number without a figure ends the count (looked up quietly: it is expected).
        const std::string path = std::string(kBadFriendBase) + std::to_string(n);
        if (!platform::world().loadTextResource(path) || !platform::world().hasTemplate(path)) break;
        ++BadFriendsValue;
    }
    // Only reported, and the count stays as it is: with 5 figures and 4 records,
    // BadFriendRecord(4) returns null. More records than figures pass without a message.
    if (static_cast<int>(BadFriendsSectors.size()) < BadFriendsValue)
        platform::logError("FriendsManager: " + std::to_string(BadFriendsValue) + " bad friend figures but only " +
                           std::to_string(BadFriendsSectors.size()) + " bad friend records");
}

void FriendsManager::ResetToDefaults() {
    SelectedFriendNum = 0;
    SelectedLobbyFriendNum = 0;
    SelectedBadFriendNum = 0;
    // The former value is put back at the end, so a reset made during a load does not switch
    // saving on again halfway through it.
    const bool wasLoading = loading_;
    loading_ = true;  // nothing is written: the caller deletes the file
    for (FriendsSector& f : FriendsSectors) {
        f.opened_ = 0;
        f.cards_ = 0;
        // Both ranks start at 1, not 0, because RankEntry counts ranks from 1.
        f.powerRank_ = 1;
        f.trophyRank_ = 1;
        f.trophyCount_ = 0;
    }
    for (BoostersSector& b : BoostersSectors) b.cards_ = 0;
    loading_ = wasLoading;
    // The lists are emptied along with the records, or friends would still count as unlocked or
    // discovered after their progress is gone.
    openedFriendsList.clear();
    DiscoredFriensList.clear();
    openedBadFriend = 0;
}

// ---- scene data ----------------------------------------------------------------------------

namespace {

// A missing key is no error and leaves the default in place; only a value of the wrong type fails.
bool readText(const nlohmann::json& j, const char* key, std::string& out) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Same rule as readText: an absent key keeps out as it is, while a value that cannot be read as an
// int fails without touching it.
bool readNumber(const nlohmann::json& j, const char* key, int& out) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    const auto v = platform::jsonReadInt(j, key);
    if (!v) return false;
    out = *v;
    return true;
}

}  // namespace

// The reads stop at the first failure, and the fields before it are already written, so out may be
// half filled when this returns false.
bool readField(const nlohmann::json& j, FriendsSector& out, const platform::LoadContext&) {
    if (!j.is_object()) return false;
    return readText(j, "FriendPrefab", out.FriendPrefab) && readText(j, "FriendSticker", out.FriendSticker) &&
           readText(j, "DataText", out.DataText);
}

bool readField(const nlohmann::json& j, BadFriendsSector& out, const platform::LoadContext&) {
    if (!j.is_object()) return false;
    return readText(j, "Name", out.Name) && readText(j, "About", out.About) &&
           readNumber(j, "BeginLevel", out.BeginLevel) && readNumber(j, "Health", out.Health) &&
           readNumber(j, "Attack", out.Attack) && readNumber(j, "WinTrophy", out.WinTrophy) &&
           readNumber(j, "Intelligence", out.Intelligence) && readNumber(j, "Defense", out.Defense) &&
           readNumber(j, "Probability", out.Probability);
}

bool readField(const nlohmann::json& j, BoostersSector& out, const platform::LoadContext&) {
    if (!j.is_object()) return false;
    return readText(j, "Name", out.Name) && readText(j, "About", out.About) &&
           readNumber(j, "Required_Card_Number", out.Required_Card_Number) &&
           readNumber(j, "Probability", out.Probability);
}

bool readField(const nlohmann::json& j, BadFriendForceSector& out, const platform::LoadContext&) {
    if (!j.is_object()) return false;
    // Read into a plain int first, because an unchecked number must not become an enum value. A
    // missing "Force" means 0.
    int force = 0;
    if (!readNumber(j, "Force", force) || !readNumber(j, "Value", out.Value)) return false;
    // BADLock is taken as the last enumerator: a kind added after it is refused here until this
    // bound moves too.
    if (force < 0 || force > static_cast<int>(BADPOWER_TYPE::BADLock)) return false;
    out.Force = static_cast<BADPOWER_TYPE>(force);
    return true;
}

// StartCallFriend takes arguments, so it is registered through a lambda with the same null and
// true that the cards pass. StartCreateList is a routine that runs over time and is therefore
// added with routine, not method.
void registerFriendsManager() {
    platform::registry()
        .add<FriendsManager>("FriendsManager")
        .field("FriendsSectors", &FriendsManager::FriendsSectors)
        .field("BadFriendsSectors", &FriendsManager::BadFriendsSectors)
        .field("BoostersSectors", &FriendsManager::BoostersSectors)
        .field("SelectedFriendNum", &FriendsManager::SelectedFriendNum)
        .field("SelectedLobbyFriendNum", &FriendsManager::SelectedLobbyFriendNum)
        .field("SelectedBadFriendNum", &FriendsManager::SelectedBadFriendNum)
        .method("LoadFriendData", &FriendsManager::LoadFriendData)
        .method("FriendUpdate", &FriendsManager::FriendUpdate)
        .method("SelectFriend", &FriendsManager::SelectFriend)
        .method("StartSelectBadFriend", &FriendsManager::StartSelectBadFriend)
        .methodFn("StartCallFriend", [](FriendsManager& m) { m.StartCallFriend(nullptr, true); })
        .method("CallBadFriend", &FriendsManager::CallBadFriend)
        .method("StartLockFriend", &FriendsManager::StartLockFriend)
        .method("StartMoreStickFriend", &FriendsManager::StartMoreStickFriend)
        .method("DestroyPrefabs", &FriendsManager::DestroyPrefabs)
        .method("DestroyBadFriendPrefabs", &FriendsManager::DestroyBadFriendPrefabs)
        .method("CollectedInfoText", &FriendsManager::CollectedInfoText)
        .method("ToBeCollectedInfoText", &FriendsManager::ToBeCollectedInfoText)
        .method("LockedInfoText", &FriendsManager::LockedInfoText)
        .method("CreateList", &FriendsManager::CreateList)
        .method("CallRewardGem", &FriendsManager::CallRewardGem)
        .method("CallRewardGold", &FriendsManager::CallRewardGold)
        .method("CallRewardLifeTime", &FriendsManager::CallRewardLifeTime)
        .routine("StartCreateList", &FriendsManager::StartCreateList);
}

}  // namespace tussle
