#include "economy/reward_manager.hpp"

#include <string>

#include "economy/reward_popup.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/field_io.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

RewardManager* RewardManager::instance = nullptr;

namespace {

const ChestManagerSector& defaultRow() {
    static const ChestManagerSector row;
    return row;
}

bool validKind(int kind) { return kind >= 0 && kind < kChestKinds; }

// The quest counter an opened chest raises; none for the amount rows.
const char* questOf(CHEST_TYPE kind) {
    switch (kind) {
    case CHEST_TYPE::WoodChest: return "Q_OpenWoodChest";
    case CHEST_TYPE::SilverChest: return "Q_OpenSilverChest";
    case CHEST_TYPE::GoldChest: return "Q_OpenGoldChest";
    case CHEST_TYPE::GemChest: return "Q_OpenGemChest";
    case CHEST_TYPE::MegaChest: return "Q_OpenMegaChest";
    case CHEST_TYPE::ExtraChest: return "Q_OpenSilverChest";  // the extra chest counts as silver
    default: return nullptr;
    }
}

bool readInt(const nlohmann::json& j, const char* key, int& out) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    const auto v = platform::jsonReadInt(j, key);
    if (!v) return false;
    out = *v;
    return true;
}

}  // namespace

bool readField(const nlohmann::json& j, ChestManagerSector& out, const platform::LoadContext&) {
    if (!j.is_object()) return false;
    int kind = static_cast<int>(out.ChestType);
    if (!readInt(j, "ChestType", kind) || !validKind(kind)) return false;
    out.ChestType = static_cast<CHEST_TYPE>(kind);
    if (const auto it = j.find("RewardLifeTimeValue"); it != j.end()) {
        if (!it->is_number()) return false;
        out.RewardLifeTimeValue = it->get<float>();
    }
    if (const auto it = j.find("Title"); it != j.end()) {
        if (!it->is_string()) return false;
        out.Title = it->get<std::string>();
    }
    return readInt(j, "FrndIndex", out.FrndIndex) && readInt(j, "RewardFriendsMinNumber", out.RewardFriendsMinNumber) &&
           readInt(j, "RewardFriendsMaxNumber", out.RewardFriendsMaxNumber) &&
           readInt(j, "RewardBoostersMinNumber", out.RewardBoostersMinNumber) &&
           readInt(j, "RewardBoostersMaxNumber", out.RewardBoostersMaxNumber) &&
           readInt(j, "RewardFriendMinValue", out.RewardFriendMinValue) &&
           readInt(j, "RewardFriendMaxValue", out.RewardFriendMaxValue) &&
           readInt(j, "RewardBoosterMinValue", out.RewardBoosterMinValue) &&
           readInt(j, "RewardBoosterMaxValue", out.RewardBoosterMaxValue) &&
           readInt(j, "RewardGemMinValue", out.RewardGemMinValue) &&
           readInt(j, "RewardGemMaxValue", out.RewardGemMaxValue) &&
           readInt(j, "RewardGoldMinValue", out.RewardGoldMinValue) &&
           readInt(j, "RewardGoldMaxValue", out.RewardGoldMaxValue);
}

void RewardManager::awake() {
    if (instance != nullptr) {
        platform::world().destroy(&gameObject());
        return;
    }
    instance = this;
    platform::world().dontDestroyOnLoad(&gameObject());
    // The table is indexed by kind: a table that does not hold its ten rows
    // in order cannot serve every chest.
    for (int k = 0; k < kChestKinds; ++k)
        if (k >= static_cast<int>(ChestManager.size()) || static_cast<int>(ChestManager[k].ChestType) != k)
            platform::logError("RewardManager: chest row " + std::to_string(k) +
                               " is missing or describes another kind; that kind opens a row of defaults");
}

void RewardManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

const ChestManagerSector& RewardManager::Row(CHEST_TYPE kind) const {
    const int k = static_cast<int>(kind);
    if (k >= 0 && k < static_cast<int>(ChestManager.size())) return ChestManager[static_cast<size_t>(k)];
    return defaultRow();
}

// ---- opening ---------------------------------------------------------------------------------------

void RewardManager::StartRewardChest(CHEST_TYPE Chest, int Gold, int Gem, float RewardLifeTime, int FrndIndex) {
    int kind = static_cast<int>(Chest);
    if (!validKind(kind)) {
        platform::logInfo("StartRewardChest: kind " + std::to_string(kind) + " is no chest; a wood chest opens");
        kind = static_cast<int>(CHEST_TYPE::WoodChest);
    } else if (const char* quest = questOf(Chest)) {
        if (Manager::instance != nullptr) Manager::instance->QuestAddValue(quest, 1);
    }
    PendingChest chest;
    chest.kind = static_cast<CHEST_TYPE>(kind);
    chest.gold = Gold;
    chest.gem = Gem;
    chest.lifeTime = RewardLifeTime;
    chest.friendIndex = FrndIndex;
    chest.id = addPending(chest);
    platform::logInfo("StartRewardChest: kind " + std::to_string(kind) + ", gold " + std::to_string(Gold) + ", gems " +
                      std::to_string(Gem) + ", life window " + std::to_string(RewardLifeTime) + " s, friend " +
                      std::to_string(FrndIndex) + " (pending " + std::to_string(chest.id) + ")");
    openChest(chest);
}

void RewardManager::selectRow(const PendingChest& chest) {
    ChestType = chest.kind;
    const int k = static_cast<int>(chest.kind);
    if (k >= static_cast<int>(ChestManager.size())) {
        SelectedChestSector = defaultRow();
        SelectedChestSector.ChestType = chest.kind;
    } else {
        // The amount rows take the caller's amounts and keep them until the
        // next such chest.
        ChestManagerSector& row = ChestManager[static_cast<size_t>(k)];
        switch (chest.kind) {
        case CHEST_TYPE::Gold: row.RewardGoldMinValue = row.RewardGoldMaxValue = chest.gold; break;
        case CHEST_TYPE::Gem: row.RewardGemMinValue = row.RewardGemMaxValue = chest.gem; break;
        case CHEST_TYPE::Character: row.FrndIndex = chest.friendIndex; break;
        case CHEST_TYPE::Life: row.RewardLifeTimeValue = chest.lifeTime; break;
        default: break;
        }
        SelectedChestSector = row;
    }
}

void RewardManager::openChest(const PendingChest& chest) {
    selectRow(chest);
    currentPending_ = chest.id;
    if (chest.kind == CHEST_TYPE::ExtraChest) {
        if (platform::GameObject* open = RewardPopupObje.get()) {
            if (auto* popup = open->getComponent<tussle::RewardPopup>()) {
                popup->DropGiftBox();
                return;
            }
        }
        // No chest popup to drop it into (one was closed, or the run ended
        // after the ad): the extra chest opens in a popup of its own.
    }
    PopupManager* popups = PopupManager::instance;
    if (popups == nullptr) {
        platform::logInfo("RewardManager: no popup manager; the chest stays pending");
        return;
    }
    popups->OpenPopup(popups->RewardPopup, "", "", 0);
}

platform::Routine RewardManager::MiniScale(platform::ObjectRef MainObje, float time) {
    platform::TweenSystem* ts = platform::TweenSystem::current();
    co_await platform::fixedStep();
    if (platform::GameObject* o = MainObje.get(); o != nullptr && ts != nullptr)
        ts->scaleTo(o, {1.05f, 1.05f, 1}, time).ease(platform::Ease::OutBounce);
    co_await platform::waitSeconds(time);
    co_await platform::endOfFrame();
    if (platform::GameObject* o = MainObje.get(); o != nullptr && ts != nullptr)
        ts->scaleTo(o, {1, 1, 1}, time).ease(platform::Ease::InOutBack);
    co_await platform::waitSeconds(0.1f);
    co_await platform::endOfFrame();
}

// ---- pending chests --------------------------------------------------------------------------------

std::vector<PendingChest> RewardManager::PendingChests() const {
    std::vector<PendingChest> list;
    const std::string text = platform::prefs().getString(kPendingKey);
    if (text.empty()) return list;
    const std::optional<nlohmann::json> root = platform::parseJsonBounded(text);
    if (!root || !root->is_array()) {
        platform::logError("RewardManager: the pending chests are unreadable and are dropped: " + text);
        return list;
    }
    for (const nlohmann::json& e : *root) {
        PendingChest c;
        int kind = 0;
        if (!e.is_object() || !readInt(e, "id", c.id) || !readInt(e, "kind", kind) || !validKind(kind) ||
            !readInt(e, "gold", c.gold) || !readInt(e, "gem", c.gem) || !readInt(e, "friend", c.friendIndex) ||
            c.id <= 0) {
            platform::logError("RewardManager: a pending chest is unreadable and is dropped: " + e.dump());
            continue;
        }
        if (const auto it = e.find("life"); it != e.end() && it->is_number()) c.lifeTime = it->get<float>();
        c.kind = static_cast<CHEST_TYPE>(kind);
        list.push_back(c);
    }
    return list;
}

void RewardManager::savePending(const std::vector<PendingChest>& list) const {
    if (list.empty()) {
        platform::prefs().deleteKey(kPendingKey);
    } else {
        nlohmann::json root = nlohmann::json::array();
        for (const PendingChest& c : list)
            root.push_back({{"id", c.id},
                            {"kind", static_cast<int>(c.kind)},
                            {"gold", c.gold},
                            {"gem", c.gem},
                            {"life", c.lifeTime},
                            {"friend", c.friendIndex}});
        platform::prefs().setString(kPendingKey, root.dump());
    }
    platform::prefs().flush();
}

int RewardManager::addPending(const PendingChest& chest) {
    std::vector<PendingChest> list = PendingChests();
    const int id = platform::prefs().getInt("PendingRewardChestId", 0) + 1;
    platform::prefs().setInt("PendingRewardChestId", id);
    PendingChest c = chest;
    c.id = id;
    list.push_back(c);
    savePending(list);
    return id;
}

void RewardManager::removePending(int id) {
    std::vector<PendingChest> list = PendingChests();
    std::erase_if(list, [id](const PendingChest& c) { return c.id == id; });
    savePending(list);
}

bool RewardManager::ReopenPendingChest() {
    if (RewardPopupObje.get() != nullptr || platform::world().find("RewardPopup(Clone)") != nullptr) return false;
    const std::vector<PendingChest> list = PendingChests();
    if (list.empty()) return false;
    platform::logInfo("RewardManager: chest " + std::to_string(list.front().id) + " (kind " +
                      std::to_string(static_cast<int>(list.front().kind)) + ") was not opened; it opens again");
    openChest(list.front());
    return true;
}

void registerRewardManager() {
    platform::registry()
        .add<RewardManager>("RewardManager")
        .field("ChestManager", &RewardManager::ChestManager)
        .field("TitleText", &RewardManager::TitleText)
        .methodFn("ReopenPendingChest", [](RewardManager& m) { m.ReopenPendingChest(); });
}

}  // namespace tussle
