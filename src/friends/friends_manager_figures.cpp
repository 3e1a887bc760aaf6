// Figures, the level's bad friend, the locked placeholder, the info texts,
// power icon lists, card lists and the reward cards of the chest popup.
//
// Stands, lists and labels are scene objects found by name; which ones
// depends on the friend screen now shown (Stage). A missing stand, list,
// template or label leaves that one thing out; the rest goes on.
#include <algorithm>
#include <array>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/booster_state.hpp"
#include "economy/reward_manager.hpp"
#include "economy/reward_popup.hpp"
#include "friends/friend.hpp"
#include "friends/friend_state.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "services/language.hpp"
#include "shell/counter_label.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

using Stage = FriendsManager::STAGE_FRIEND;

// Without a Manager this is false, so a screen opened before the shell is up counts as outside
// play and the board is left alone.
bool inPlayScene() { return Manager::instance != nullptr && Manager::instance->CurrentScene == CURRENT_SCENE::PLAY; }

// Gives null both when no object has the name and when the object carries no Label, so callers
// need a single check.
platform::Label* labelNamed(std::string_view name) {
    platform::GameObject* obj = platform::world().find(name);
    return obj != nullptr ? obj->getComponent<platform::Label>() : nullptr;
}

// A screen that lacks the label skips the text, which lets the info text methods name labels
// without asking first.
void setLabel(std::string_view name, const std::string& text) {
    if (platform::Label* label = labelNamed(name)) label->setText(text);
}

}  // namespace

// Stage picks the row and which the column, so the rows must stay in the order of the enum. A null
// entry means that this screen has no such stand. For example, which 1 on LEVEL_PLAY_LIST finds
// "BadFriendsListTop", and which 2 on REWARD_LIST gives null. Callers pass 0, 1 or 2; the column
// is not checked.
platform::GameObject* FriendsManager::standFor(int which) const {
    // friend stand, bad friend stand, locked-figure stand
    static constexpr std::array<std::array<const char*, 3>, 5> kStands = {{
        {"FriendInfoStand", "BadFriendInfoStand", "FriendInfoStand"},  // MAP_LIST
        {"FriendsListTop", "BadFriendsListTop", "FriendsListTop"},     // LEVEL_PLAY_LIST
        {"FriendInfoStand", "BadFriendInfoStand", nullptr},            // REWARD_LIST
        {"FriendStage", "BadFriendStage", "FriendStage"},              // GAMEPLAY_LIST
        {nullptr, nullptr, nullptr},                                   // LOBBY
    }};
    const int s = static_cast<int>(Stage);
    // The cast could index outside the table if Stage held a value with no row, so such a value
    // gives no stand.
    if (s < 0 || s >= static_cast<int>(kStands.size())) return nullptr;
    const char* name = kStands[static_cast<size_t>(s)][static_cast<size_t>(which)];
    return name != nullptr ? platform::world().find(name) : nullptr;
}

// Takes charge of obj: with a null parent the figure is destroyed, so a caller must not touch obj
// afterwards unless it knows that the parent was there.
void FriendsManager::placeUnder(platform::GameObject* obj, platform::GameObject* parent) const {
    if (obj == nullptr) return;
    if (parent == nullptr) {
        // Nowhere to stand: the figure is not shown.
        platform::world().destroy(obj);
        return;
    }
    obj->setParent(parent, false);
}

// ---- the friend's figure --------------------------------------------------------------------------

void FriendsManager::StartCallFriend(platform::GameObject* Target, bool Destroy) {
    // With Destroy true the new figure replaces the one in SelectedFriend. With false it is an
    // extra figure and SelectedFriend keeps what it had. A null Target means the screen's own
    // stand, and in the play scene the board is then told that the friend is ready.
    FriendSelected = true;
    platform::GameObject* stand = Target;
    if (stand == nullptr) {
        stand = standFor(0);
        if (inPlayScene())
            if (itemGrid* board = itemGrid::instance) board->ReadyFriend = true;
    }
    // A friend without power ranks cannot be taken anywhere: the first one that can stands in.
    if (!Selectable(SelectedFriendNum)) {
        // The search runs in roster order and stops at the first hit; -1 means that nobody can
        // stand in. If friends 0 and 1 have no ranks and 2 has, then 2 is taken.
        int first = -1;
        for (int i = 0; i < static_cast<int>(FriendsSectors.size()) && first < 0; ++i)
            if (Selectable(i)) first = i;
        if (first < 0) {
            platform::logError("FriendsManager: no friend can be placed (no friend has power ranks)");
            // The old figure goes even though no new one comes, so the stand does not keep showing
            // a friend that can no longer be placed.
            if (Destroy) DestroyPrefabs();
            return;
        }
        platform::logError("FriendsManager: friend " + std::to_string(SelectedFriendNum) +
                           " cannot be placed; friend " + std::to_string(first) + " stands in");
        SelectedFriendNum = first;
    }
    // Has to come before SelectedFriend is assigned below, because DestroyPrefabs works through
    // that reference and would otherwise remove the new figure.
    if (Destroy) DestroyPrefabs();
    FriendsSector& record = FriendsSectors[static_cast<size_t>(SelectedFriendNum)];
    platform::GameObject* figure =
        record.FriendPrefab.empty() ? nullptr : platform::world().instantiate(record.FriendPrefab);
    if (Destroy) {
        // May store null when the record names no prefab or the template cannot be made; the check
        // below then ends the call.
        SelectedFriend = figure;
        SelectedFriendSector = record;
        // Clears owner_ on SelectedFriendSector only; the record in FriendsSectors keeps its own.
        SelectedFriendSector.owner_ = nullptr;
    }
    // Reached with nothing selected: either the replacement could not be made, or an extra figure
    // was asked for while no friend is shown. The extra figure is then removed again, so it does
    // not stay in the scene without a parent.
    if (!SelectedFriend) {
        if (figure != nullptr) platform::world().destroy(figure);
        return;
    }
    if (figure != nullptr) {
        // Index, id and rank go in before the figure is placed and before UpdateState, so the
        // component already knows which friend it is when it refreshes.
        if (tussle::Friend* f = figure->getComponent<tussle::Friend>()) {
            f->FrndIndex = SelectedFriendNum;
            f->id = record.FriendTagSectors.id;
            f->FriendPowerRank = record.Friend_Power_Rank();
        }
        placeUnder(figure, stand);
        // placeUnder has just destroyed the figure, so the reference is emptied and the steps
        // below, which would use that object, are skipped. An extra figure needs no such exit,
        // since those steps all ask for Destroy.
        if (stand == nullptr && Destroy) {
            SelectedFriend = {};
            return;
        }
        // Only a replacing figure in the play scene becomes the board's friend; an extra one
        // leaves health and board->Friend unchanged. A board whose game is over is not given new
        // health either.
        if (Destroy && inPlayScene()) {
            itemGrid* board = itemGrid::instance;
            const FriendPowerRankSector* rank = record.CurrentRank();
            if (board != nullptr && !board->GameOver && rank != nullptr) {
                // Health comes from the record's current rank, so it is set even if the figure has
                // no Friend component; Intelligence and board->Friend need that component.
                board->SetupFriendHealth(static_cast<float>(rank->Health));
                if (tussle::Friend* f = figure->getComponent<tussle::Friend>()) {
                    f->Intelligence = rank->Intelligence;
                    board->Friend = f;
                }
            }
        }
        // Comes last, so that the refresh sees the parent and the Intelligence set above.
        if (Destroy)
            if (tussle::Friend* f = figure->getComponent<tussle::Friend>()) f->UpdateState();
    }
    // For an extra figure the refresh goes to the friend held in SelectedFriend, not to the figure
    // just made.
    if (!Destroy)
        if (platform::GameObject* shown = SelectedFriend.get())
            if (tussle::Friend* f = shown->getComponent<tussle::Friend>()) f->UpdateState();
}

void FriendsManager::StartCallFriend(platform::GameObject* Target, int index) {
    // This overload shows the friend at index without selecting it by number: SelectedFriendNum
    // and SelectedFriendSector stay as they are, no stand is looked up and the board is not
    // touched. All checks come before the first change, so a bad index, a missing definition or an
    // absent template leaves the state as it was.
    const FriendsSector* record = FriendRecord(index);
    if (record == nullptr || !record->HasDefinition() || record->FriendPrefab.empty()) return;
    platform::GameObject* figure = platform::world().instantiate(record->FriendPrefab);
    if (figure == nullptr) return;
    FriendSelected = true;
    // DestroyPrefabs is not called here, so a caller that wants the former figure gone calls it
    // first, while SelectedFriend still refers to it.
    SelectedFriend = figure;
    if (tussle::Friend* f = figure->getComponent<tussle::Friend>()) {
        f->FrndIndex = index;
        f->id = record->FriendTagSectors.id;
        f->FriendPowerRank = record->Friend_Power_Rank();
    }
    placeUnder(figure, Target);
}

void FriendsManager::DestroyPrefabs() {
    // The reference is emptied after the destroy, so a second call finds nothing and does no harm.
    if (platform::GameObject* figure = SelectedFriend.get()) platform::world().destroy(figure);
    SelectedFriend = {};
}

void FriendsManager::DestroyBadFriendPrefabs() {
    if (platform::GameObject* figure = SelectedBadFriend.get()) platform::world().destroy(figure);
    SelectedBadFriend = {};
}

// ---- the bad friend ---------------------------------------------------------------------------------

int FriendsManager::ChooseBadFriend(int L) const {
    // The early levels have fixed bad friends: level 16 gives 1, level 30 gives 4, level 42 gives
    // 5. Levels 36 to 39 and those from 46 on match no range and go on to the level's goals.
    if (L <= 14) return 0;
    if (L <= 17) return 1;
    if (L <= 26) return 2;
    if (L <= 28) return 3;
    if (L <= 35) return 4;
    if (L >= 40 && L <= 45) return 5;
    const StageLoader* level = StageLoader::Get();
    if (level != nullptr) {
        // All four goals are searched, but the order of kByGoal decides, not the order of the
        // goals. A level with LOCK first and WAFFLE second gives 1, because WAFFLE stands earlier
        // in the table.
        const TARGET_TYPE goals[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
        const auto any = [&goals](TARGET_TYPE t) {
            return std::find(std::begin(goals), std::end(goals), t) != std::end(goals);
        };
        static constexpr std::array<std::pair<TARGET_TYPE, int>, 6> kByGoal = {{{TARGET_TYPE::BREAKABLE, 0},
                                                                                {TARGET_TYPE::WAFFLE, 1},
                                                                                {TARGET_TYPE::TOYMINE, 2},
                                                                                {TARGET_TYPE::ROCKET, 3},
                                                                                {TARGET_TYPE::ROCK_CANDY, 4},
                                                                                {TARGET_TYPE::LOCK, 5}}};
        for (const auto& [type, n] : kByGoal)
            if (any(type)) return n;
    }
    // Otherwise a mix of the level's numbers picks one of the bad friends in play.
    int x = 0;
    // Zero bad friends in play would divide by zero, so x then stays 0.
    if (openedBadFriend > 0) {
        const long long episode = Manager::instance != nullptr ? Manager::instance->CurrentEpisode : 0;
        const long long moves = level != nullptr ? level->moves : 0;
        const long long amount = level != nullptr ? level->target1Amount : 0;
        const long long sum = episode + L + moves + amount;
        // The second modulo keeps the result at 0 or above for a negative sum. With 6 in play,
        // episode 2, level 50, 20 moves and amount 31 the sum is 103 and x is 1; a sum of -1 would
        // give 5.
        x = static_cast<int>(((sum % openedBadFriend) + openedBadFriend) % openedBadFriend);
    }
    // Number 12 takes the place of 1 in the mix only; the fixed levels and the WAFFLE goal still
    // give 1.
    const int chosen = x == 1 ? 12 : x;
    const auto usable = [this](int n) {
        // Both parts are needed later: CallBadFriend reads the record for the board's numbers and
        // instantiates the template for the figure.
        return BadFriendRecord(n) != nullptr &&
               platform::world().hasTemplate(std::string(kBadFriendBase) + std::to_string(n));
    };
    // If 12 lacks a record or a template the choice goes back to 1, and if that is missing too, to
    // 0.
    if (usable(chosen)) return chosen;
    if (usable(x)) return x;
    return 0;
}

void FriendsManager::StartSelectBadFriend() {
    const StageLoader* level = StageLoader::Get();
    // With no level loaded the choice is made for level 1, which gives bad friend 0.
    SelectedBadFriendNum = ChooseBadFriend(level != nullptr ? level->Stage : 1);
    CallBadFriend(nullptr);
}

void FriendsManager::CallBadFriend(platform::GameObject* Target) {
    if (BadFriendRecord(SelectedBadFriendNum) == nullptr) {
        platform::logError("FriendsManager: bad friend " + std::to_string(SelectedBadFriendNum) +
                           " has no record; bad friend 0 stands in");
        // The number is corrected before anything is read from it, so the record and the template
        // name below belong to the same bad friend.
        SelectedBadFriendNum = 0;
    }
    platform::GameObject* stand = Target;
    if (stand == nullptr) {
        // As with the friend, a null Target means the screen's own stand, and only then is the
        // board set up. A figure called to a given Target changes nothing in the game.
        stand = standFor(1);
        if (inPlayScene())
            if (itemGrid* board = itemGrid::instance)
                if (const BadFriendsSector* record = BadFriendRecord(SelectedBadFriendNum)) {
                    // The board takes its numbers from the record before the figure is made, so
                    // the match has its bad friend's health even when the template or the stand is
                    // missing.
                    board->SetupBadFriendHealth(static_cast<float>(record->Health));
                    board->TrophyDesreaseAmount = record->WinTrophy;
                    board->ReadyBadFriend = true;
                }
    }
    DestroyBadFriendPrefabs();
    platform::GameObject* figure =
        platform::world().instantiate(std::string(kBadFriendBase) + std::to_string(SelectedBadFriendNum));
    if (figure == nullptr) return;
    // SelectedBadFriend is assigned only after this check, so it never refers to the figure
    // destroyed here.
    if (stand == nullptr) {
        platform::world().destroy(figure);
        return;
    }
    SelectedBadFriend = figure;
    figure->setParent(stand, false);
}

void FriendsManager::StartLockFriend() {
    // The reward list and the lobby have no stand for the placeholder, so nothing is made there.
    // No reference is kept: DestroyPrefabs does not remove the lock.
    platform::GameObject* stand = standFor(2);
    if (stand == nullptr) return;
    if (platform::GameObject* lock = platform::world().instantiate(kLockFriend)) lock->setParent(stand, false);
}

// ---- info texts ----------------------------------------------------------------------------------

void FriendsManager::CollectedInfoText(int Index) {
    // The selection changes on every screen, before the stage check; only the texts are limited to
    // the map list and the reward list.
    SelectedFriendNum = Index;
    if (Stage != Stage::MAP_LIST && Stage != Stage::REWARD_LIST) return;
    const FriendsSector* record = FriendRecord(Index);
    if (record == nullptr) return;
    // The name is shown as the record has it, while the About text goes through the translation.
    setLabel("FriendName", record->FriendTagSectors.Name);
    setLabel("AboutText", Language::Translate(record->FriendTagSectors.About));
}

void FriendsManager::ToBeCollectedInfoText() {
    // The title is emptied along with the new texts, since this message describes no particular
    // friend.
    if (Stage != Stage::MAP_LIST) return;
    setLabel("FriendName", Language::Translate("Get More Stickers!"));
    setLabel("AboutText", Language::Translate("Not enough Stickers Collected yet!"));
    setLabel("AboutTitle", "");
}

void FriendsManager::LockedInfoText() {
    if (Stage != Stage::MAP_LIST) return;
    setLabel("FriendName", Language::Translate("Locked Friend"));
    setLabel("AboutText", Language::Translate("Keep playing to discover new friends"));
    setLabel("AboutTitle", "");
}

// ---- power icons ------------------------------------------------------------------------------------

void FriendsManager::CreatePowerList(int PowerRank, int FrndIndex, std::vector<platform::ObjectRef>& PowerList) {
    // The icons are scene objects, so they are destroyed before the list forgets them; clearing
    // alone would leave them on screen with nothing referring to them.
    for (platform::ObjectRef& icon : PowerList)
        if (platform::GameObject* obj = icon.get()) platform::world().destroy(obj);
    PowerList.clear();
    platform::logInfo("PowerRank " + std::to_string(PowerRank));
    const FriendsSector* record = FriendRecord(FrndIndex);
    const FriendPowerRankSector* rank = record != nullptr ? record->RankEntry(PowerRank) : nullptr;
    // An unknown friend or a missing rank leaves the list empty, with the old icons already gone.
    if (rank == nullptr) return;
    for (const ForceSector& power : rank->ForceSectors) {
        const std::string_view icon = powerIconPath(power.Force);
        // A power with no icon path or no template is passed over, so PowerList can be shorter
        // than the rank's ForceSectors.
        if (icon.empty() || !platform::world().hasTemplate(icon)) continue;
        addPowerBadObje(icon, power.Force, power.Value, PowerList);
    }
}

void FriendsManager::addPowerBadObje(std::string_view iconTemplate, POWER_TYPE type, int count,
                                     std::vector<platform::ObjectRef>& PowerList) {
    // Builds the icon from components instead of instantiating the template, from which only the
    // sprite is taken. The object has no parent yet; StartCreatePowerImage moves the whole list to
    // its place later.
    platform::GameObject* obj = platform::world().createObject(std::string(powerName(type)));
    auto* rect = obj->addComponent<platform::UIRect>();
    rect->sizeDelta = {96, 96};
    auto* image = obj->addComponent<platform::Image>();
    image->sprite = templateSprite(iconTemplate);
    image->preserveAspect = true;
    // The icon takes no touches, so they reach whatever lies behind it.
    image->raycastTarget = false;
    auto* power = obj->addComponent<PowerObje>();
    power->powerType = type;
    power->PowerValue = count;
    power->PowerImage = obj;
    // The badge is made as a child of the icon and so moves with it. Without a CounterLabel
    // template the icon shows no number, but PowerValue still holds the count.
    if (const PopupManager* popups = PopupManager::instance; popups != nullptr && !popups->CounterLabel.empty())
        if (platform::GameObject* badge = platform::world().instantiate(popups->CounterLabel, obj)) {
            if (auto* label = badge->getComponent<CounterLabel>()) label->SetText(std::to_string(count));
            power->powerObjeCountObject = badge;
        }
    PowerList.emplace_back(obj);
}

void FriendsManager::StartCreatePowerImage(platform::GameObject* Canvas, std::vector<platform::ObjectRef>& List) {
    // Without a canvas the icons stay where they are. The list is not changed in either case, so
    // CreatePowerList can still clean it up.
    if (Canvas == nullptr) return;
    for (platform::ObjectRef& icon : List)
        if (platform::GameObject* obj = icon.get()) obj->setParent(Canvas, false);
}

// ---- card lists --------------------------------------------------------------------------------------

void FriendsManager::CreateList() { startRoutine(StartCreateList(), "StartCreateList"); }

platform::Routine FriendsManager::StartCreateList() {
    // The map shows three lists, the level screen only the collected friends. On other screens all
    // three references stay empty and no card is made.
    const bool map = Stage == Stage::MAP_LIST;
    const char* collectedName = map ? "CollectedList" : (Stage == Stage::LEVEL_PLAY_LIST ? "FriendsListBottom" : "");
    // References are held instead of plain pointers because the routine is suspended many times
    // and the screen may close meanwhile; each use asks get() again.
    platform::ObjectRef collected = *collectedName ? platform::world().find(collectedName) : nullptr;
    platform::ObjectRef toBeCollected = map ? platform::world().find("ToBeCollectedList") : nullptr;
    platform::ObjectRef locked = map ? platform::world().find("LockedHeroesList") : nullptr;

    // The flag is up across one end of frame and down again before the first card is made, so no
    // new card exists while it is set.
    DestroyObje = true;
    co_await platform::endOfFrame();
    DestroyObje = false;

    const auto card = [this](int i, platform::GameObject* list) {
        const FriendsSector& record = FriendsSectors[static_cast<size_t>(i)];
        if (list == nullptr || record.FriendSticker.empty()) return;
        platform::GameObject* sticker = platform::world().instantiate(record.FriendSticker);
        if (sticker == nullptr) return;
        sticker->setParent(list, false);
        if (auto* state = sticker->getComponent<FriendState>()) {
            // The card is told its friend before StateStart, which runs last on every path that
            // makes a friend card.
            state->Id = record.FriendTagSectors.id;
            state->FrndIndex = i;
            state->StateStart(999);
        }
    };
    for (int i = 0; i < static_cast<int>(FriendsSectors.size()); ++i) {
        const bool unlocked =
            std::find(openedFriendsList.begin(), openedFriendsList.end(), i) != openedFriendsList.end();
        const bool discovered =
            std::find(DiscoredFriensList.begin(), DiscoredFriensList.end(), i) != DiscoredFriensList.end();
        // During the upgrade tutorial a discovered friend is shown as a lock as well, so
        // "ToBeCollectedList" gets no cards.
        const bool upgradeTutorial = Manager::instance != nullptr && Manager::instance->UpgradeTutorial;
        // Each friend gives at most one card. Unlocked goes to the collected list; on the map,
        // discovered goes to the list to be collected and the rest get a lock.
        if (unlocked) {
            card(i, collected.get());
        } else if (map) {
            if (!discovered || upgradeTutorial) {
                if (platform::GameObject* list = locked.get())
                    if (platform::GameObject* lock = platform::world().instantiate(kStickerLock))
                        lock->setParent(list, false);
            } else {
                card(i, toBeCollected.get());
            }
        }
        // The wait follows every friend, with or without a card, so the list fills one by one; 20
        // friends take at least 0.2 seconds.
        co_await platform::endOfFrame();
        co_await platform::waitSeconds(0.01f);
    }
}

// ---- reward cards ---------------------------------------------------------------------------------

platform::GameObject* FriendsManager::rewardGiftList() const {
    // The list is reached through manager, popup and component, and any of them may be absent.
    // Null then means that the reward card is left out.
    const RewardManager* rewards = RewardManager::instance;
    platform::GameObject* popup = rewards != nullptr ? rewards->RewardPopupObje.get() : nullptr;
    const RewardPopup* chest = popup != nullptr ? popup->getComponent<RewardPopup>() : nullptr;
    return chest != nullptr ? chest->GiftList.get() : nullptr;
}

void FriendsManager::CallRewardFriend(int index, int RewardCardValue) {
    const FriendsSector* record = FriendRecord(index);
    platform::GameObject* list = rewardGiftList();
    // Checked before the sticker is made, so a card with nowhere to go is never created.
    if (record == nullptr || list == nullptr || record->FriendSticker.empty()) return;
    platform::GameObject* sticker = platform::world().instantiate(record->FriendSticker);
    if (sticker == nullptr) return;
    sticker->setParent(list, false);
    if (auto* state = sticker->getComponent<FriendState>()) {
        state->Id = record->FriendTagSectors.id;
        state->FrndIndex = index;
        // The card's value has to be in place before StateStart, as with the id and the index.
        state->RewardCardValue = RewardCardValue;
        state->StateStart(999);
    }
}

void FriendsManager::CallRewardBooster(int index, int RewardCardValue) {
    platform::GameObject* list = rewardGiftList();
    if (list == nullptr) return;
    // The index is part of the template name, so an index without a template ends here with no
    // card.
    platform::GameObject* card = platform::world().instantiate(std::string(kStickerBooster) + std::to_string(index));
    if (card == nullptr) return;
    card->setParent(list, false);
    if (auto* state = card->getComponent<BoosterState>()) state->RewardCardValue = RewardCardValue;
}

namespace {

// The list is checked first, so no card is made that would have no parent.
void rewardCard(platform::GameObject* list, std::string_view path) {
    if (list == nullptr) return;
    if (platform::GameObject* card = platform::world().instantiate(path)) card->setParent(list, false);
}

}  // namespace

void FriendsManager::CallRewardGem() { rewardCard(rewardGiftList(), kStickerGem); }
void FriendsManager::CallRewardGold() { rewardCard(rewardGiftList(), kStickerGold); }
void FriendsManager::CallRewardLifeTime() { rewardCard(rewardGiftList(), kStickerUnlimitedLife); }

}  // namespace tussle
