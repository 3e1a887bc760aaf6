// The bad friend on the board: its power icons, the shot requests of the
// balancer counted in thirds on its shot bar, the attack that turns pieces
// into obstacles (or has cages and waffles laid on cells) and shoots at the
// friend, the cage over it when it dies and the one-time obstacle tip.
// Also the small stand components of the friend screens.
#include <algorithm>
#include <set>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "board/pieces/stage_loader.hpp"
#include "friends/friend.hpp"
#include "friends/friends_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

bool onBoardScene() { return Manager::instance != nullptr && Manager::instance->CurrentScene == CURRENT_SCENE::PLAY; }

// A null figure or one without an animator is ignored, so callers can pass badFigure() unchecked.
void playState(platform::GameObject* figure, const char* state) {
    if (figure == nullptr) return;
    if (auto* animator = figure->getComponent<platform::Animator>()) animator->play(state);
}

platform::GameObject* badFigure() {
    FriendsManager* roster = FriendsManager::instance;
    return roster != nullptr ? roster->SelectedBadFriend.get() : nullptr;
}

// The board's groups of two or more: the match search gives one list per cell
// of a group, so each group counts once.
size_t groupCount(const itemGrid& board) {
    // Holds every piece of the groups counted so far. A group of three comes back as three lists;
    // the first is counted and the other two are skipped because their front piece is already
    // here.
    std::set<const Item*> seen;
    size_t groups = 0;
    for (const auto& group : board.GetMatches(FIND_DIRECTION::NONE, 2)) {
        if (group.empty() || seen.count(group.front()) != 0) continue;
        ++groups;
        seen.insert(group.begin(), group.end());
    }
    return groups;
}

constexpr const char* kIceTip = "Tap the balls next to an item to collect it!";

}  // namespace

// ---- icons ------------------------------------------------------------------------------------------------

std::string BadFriend::BadPowerIcon(BADPOWER_TYPE type) {
    const StageLoader* level = StageLoader::Get();
    switch (type) {
    case BADPOWER_TYPE::Ice: return level != nullptr ? level->prefabIcePath() : std::string(Manager::Breakable());
    case BADPOWER_TYPE::Bubble: {
        const int period = std::max(1, level != nullptr ? level->BubblesChangeLevels : 1);
        const int stage = level != nullptr ? level->Stage : 1;
        // The waffle picture cycles over three periods. With a period of 20, stages 1 to 19 use
        // the first picture, 20 to 39 the second, 40 to 59 the third, and 60 starts again. Adding
        // 3 * period before the second modulo keeps a negative stage in range, and the minimum
        // period of 1 prevents a modulo by zero.
        const int v = ((stage % (3 * period)) + 3 * period) % (3 * period);
        if (v < period) return "Prefabs/Collectable Items/waffle_1";
        if (v < 2 * period) return "Prefabs/Collectable Items/newitemprefab/waffle_1a";
        return "Prefabs/Collectable Items/newitemprefab/waffle_1b";
    }
    case BADPOWER_TYPE::Ciko: return level != nullptr ? level->prefabCiko1Path() : std::string(Manager::ToyMine1());
    case BADPOWER_TYPE::Ball: return "Prefabs/Collectable Items/rocket_generic";
    case BADPOWER_TYPE::Leg: return level != nullptr ? level->prefabLegoPath() : std::string(Manager::LegoBoxGeneric());
    case BADPOWER_TYPE::Lock: return "Prefabs/Collectable Items/Locked";
    case BADPOWER_TYPE::BADIce: return "Prefabs/Collectable Items/BADbreakable";
    case BADPOWER_TYPE::BAD2Ice: return "Prefabs/Collectable Items/BAD2breakable";
    case BADPOWER_TYPE::BADCiko: return "Prefabs/Collectable Items/BADtoymine_1";
    case BADPOWER_TYPE::BADBall: return "Prefabs/Collectable Items/BADrocket_generic";
    case BADPOWER_TYPE::BADLeg: return "Prefabs/Collectable Items/BADlego_box_generic";
    case BADPOWER_TYPE::BAD2Leg: return "Prefabs/Collectable Items/BAD2lego_box_generic";
    case BADPOWER_TYPE::BADLock: return "Prefabs/Collectable Items/BADLocked";
    case BADPOWER_TYPE::NONE: break;
    }
    // An empty path means no icon; CreatePowerList skips such a power.
    return {};
}

// Destroys the old icons before building new ones, so it can be called again without leaving
// duplicates. A power whose template is unknown gets no icon, and AddBadItem then has nothing to
// match for it, so that power has no effect in the attack.
void BadFriend::CreatePowerList() {
    for (platform::ObjectRef& icon : BadPowerObjeList)
        if (platform::GameObject* obj = icon.get()) platform::world().destroy(obj);
    BadPowerObjeList.clear();
    for (const BadFriendForceSector& power : BadFriendForceSectors) {
        const std::string icon = BadPowerIcon(power.Force);
        if (icon.empty() || !platform::world().hasTemplate(icon)) continue;
        addPowerBadObje(icon, power.Force);
    }
}

// Builds one icon object and tags it with its power type. AddBadItem later finds the icon by that
// tag and hands it to the board as the source of the flying power.
void BadFriend::addPowerBadObje(std::string_view iconTemplate, BADPOWER_TYPE type) {
    platform::GameObject* obj = platform::world().createObject(gameObject().name());
    auto* rect = obj->addComponent<platform::UIRect>();
    rect->sizeDelta = {96, 96};
    auto* image = obj->addComponent<platform::Image>();
    image->sprite = templateSprite(iconTemplate);
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* power = obj->addComponent<PowerObje>();
    power->badpowerType = type;
    power->PowerImage = obj;
    BadPowerObjeList.emplace_back(obj);
}

// ---- life on the stand ----------------------------------------------------------------------------------

void BadFriend::awake() {
    // The first object alive keeps the instance; a later one does not replace it.
    if (!instance) instance = this;
    frekans = 2;
}

void BadFriend::start() {
    // Three requests fill the shot bar and the next one starts the attack; see ShootBoard.
    frekans = 3;
    const std::string& name = gameObject().name();
    // The index is the number after the last underscore, up to any bracket: a name ending in
    // "_12(Clone)" gives the tail "12(Clone)", then "12", then 12. Without an underscore the whole
    // name is tried.
    const size_t underscore = name.rfind('_');
    const std::string tail = underscore == std::string::npos ? name : name.substr(underscore + 1);
    const std::string number = tail.substr(0, tail.find('('));
    FrndIndex = -1;
    // Fewer than nine digits always fit an int, so stoi cannot throw here. Anything else leaves
    // the index at -1.
    if (!number.empty() && number.size() < 9 && std::all_of(number.begin(), number.end(), ::isdigit))
        FrndIndex = std::stoi(number);
    platform::logInfo(name + "/ " + tail);
    playState(badFigure(), "f1");
    // The icons must exist before the shelf is filled, because the list is handed to the roster
    // just below.
    CreatePowerList();
    if (FriendsManager* roster = FriendsManager::instance)
        if (platform::GameObject* shelf = platform::world().find("BadPowerImage"))
            roster->StartCreatePowerImage(shelf, BadPowerObjeList);
}

void BadFriend::update() {
    if (!onBoardScene()) return;
    itemGrid* board = itemGrid::instance;
    // DropCage works as a latch: it is set before the call, so the cage falls once although this
    // test runs every frame.
    if (board != nullptr && board->BadFriendDead && !board->DropCage) {
        board->DropCage = true;
        DeadBadFriend();
    }
}

void BadFriend::DeadBadFriend() {
    AudioManager::Play(&AudioManager::CollectibleExplodeAudio);
    itemGrid* board = itemGrid::instance;
    if (board == nullptr) return;
    // The cage has a front and a back part; either may be missing and is then skipped.
    for (platform::ObjectRef* cage : {&board->BadFriendCage, &board->BadFriendCageBack})
        if (platform::GameObject* obj = cage->get()) {
            obj->setActive(true);
            if (auto* animator = obj->getComponent<platform::Animator>()) animator->play("drop");
        }
}

// Clears the instance only if it is this object, so destroying a second one leaves the first in
// place. The icons are separate objects, so they are destroyed here explicitly.
void BadFriend::onDestroy() {
    if (instance.get() == this) instance = {};
    if (onBoardScene())
        if (itemGrid* board = itemGrid::instance) board->ReadyBadFriend = false;
    for (platform::ObjectRef& icon : BadPowerObjeList)
        if (platform::GameObject* obj = icon.get()) platform::world().destroy(obj);
}

// ---- the shot request -------------------------------------------------------------------------------------

std::string BadFriend::RefusalReason() const {
    // An empty text means that a shot is allowed. The text names the first reason found, in the
    // order of the tests.
    itemGrid* board = itemGrid::instance;
    if (board == nullptr) return "no board";
    if (board->BadFriendDead) return "the bad friend is dead";
    // The group count searches the whole board, so it comes after the two cheap tests above.
    if (groupCount(*board) < 5) return "fewer than 5 groups";
    if (board->CounterFill() >= 1) return "the friend is charged";
    if (board->rotorShooting) return "a rotor is shooting";
    // AddBadItem holds this flag from the moment the board is ready until the attack ends, so
    // requests made meanwhile are refused and not counted.
    if (board->badshooting) return "a bad attack runs";
    return {};
}

// Counts one request or starts the attack. With frekans at 3, three accepted calls raise the bar
// to 1/3, 2/3 and 1; the fourth finds the count at 3, starts AddBadItem and resets the count. `e`
// is passed on as extra rounds for each power.
void BadFriend::ShootBoard(int e) {
    if (!RefusalReason().empty()) return;
    platform::GameObject* boardObject = platform::world().find("Board");
    itemGrid* board = boardObject != nullptr ? boardObject->getComponent<itemGrid>() : nullptr;
    if (board == nullptr) board = itemGrid::instance;
    if (board->shootRequest < frekans) {
        ++board->shootRequest;
        // The lower limit of 1 guards the division should frekans be 0 or less.
        board->SetBadProgress(static_cast<float>(board->shootRequest) / static_cast<float>(std::max(1, frekans)));
        AudioManager::Play(&AudioManager::PopupDolutikirtiAudio);
    } else {
        startRoutine(AddBadItem(e), "AddBadItem");
        board->shootRequest = 0;
    }
}

// ---- the attack --------------------------------------------------------------------------------------------

bool applyBadPower(Item& piece, BADPOWER_TYPE power) {
    // Changes the piece itself and returns true. Bubble and the two locks fall to the default and
    // return false, because AddBadItem asks the board for those instead.
    switch (power) {
    case BADPOWER_TYPE::Ice: piece.ChangeToIceItem(); return true;
    case BADPOWER_TYPE::Ciko: piece.ChangeToCikoItem(); return true;
    case BADPOWER_TYPE::Ball: piece.ChangeToBallItem(); return true;
    case BADPOWER_TYPE::Leg: piece.ChangeToLegItem(); return true;
    case BADPOWER_TYPE::BADIce: piece.BADChangeToIceItem(); return true;
    case BADPOWER_TYPE::BAD2Ice: piece.BAD2ChangeToIceItem(); return true;
    case BADPOWER_TYPE::BADCiko: piece.BADChangeToCikoItem(); return true;
    case BADPOWER_TYPE::BADBall: piece.BADChangeToBallItem(); return true;
    case BADPOWER_TYPE::BADLeg: piece.BADChangeToLegItem(); return true;
    case BADPOWER_TYPE::BAD2Leg: piece.BAD2ChangeToLegItem(); return true;
    default: return false;
    }
}

// Runs the whole attack over many frames: wait for a still board, turn pieces round by round,
// shoot at the friend, then release the board. The board is held as a reference that is tested
// again after waits, since the scene can end while the routine is suspended.
platform::Routine BadFriend::AddBadItem(int e) {
    const platform::ComponentRef<itemGrid> board(itemGrid::instance);
    while (board && !board->ReadyBoard()) co_await platform::nextFrame();
    if (!board) co_return;
    // Set before waiting for falling and flying pieces, so that no further request is accepted
    // during the wait.
    board->badshooting = true;
    while (board && board->droppingItems > 0) co_await platform::nextFrame();
    while (board && board->flyingItems > 0) co_await platform::nextFrame();
    if (!board) co_return;

    board->SetBadProgress(1);
    board->shootRequest = 0;
    FriendsManager* roster = FriendsManager::instance;
    // Without a roster or a record the intelligence stays 0, and SelectCookies then picks at
    // random, because its roll is at least 1.
    int intelligence = 0;
    if (roster != nullptr)
        if (const BadFriendsSector* record = roster->BadFriendRecord(roster->SelectedBadFriendNum))
            intelligence = record->Intelligence;
    playState(badFigure(), "f1_bad_force");
    const platform::Vec3 at = platform::worldPointOf(&gameObject()) + platform::Vec3{0, 0.8f, -2};
    if (item_detail::spawnPooledEffect(Manager::ForceExplosion(), at) != nullptr)
        AudioManager::Play(&AudioManager::PopupSwoshAudio);

    // A copy, because the member list could change while the routine is suspended, which would
    // invalidate the loop.
    const std::vector<BadFriendForceSector> powers = BadFriendForceSectors;
    for (const BadFriendForceSector& power : powers) {
        // Each power gets its own value plus `e` rounds: a value of 2 with `e` at 1 makes three. A
        // sum of 0 or less makes none.
        for (int n = 0; n < power.Value + e; ++n) {
            // One piece is drawn per round. It can be null when no free coloured piece is left;
            // the round then changes nothing but still takes its time.
            const platform::ComponentRef<Item> chosen(SelectCookies(intelligence));
            co_await platform::endOfFrame();
            // Copied for the same reason as the powers: CreatePowerList may clear the list during
            // the waits below.
            const std::vector<platform::ObjectRef> icons = BadPowerObjeList;
            for (const platform::ObjectRef& iconRef : icons) {
                platform::GameObject* icon = iconRef.get();
                const PowerObje* obje = icon != nullptr ? icon->getComponent<PowerObje>() : nullptr;
                // Looked up again for each icon, because the piece may have been destroyed during
                // the waits.
                Item* piece = chosen.get();
                if (board && obje != nullptr && obje->badpowerType == power.Force && piece != nullptr &&
                    !piece->reserved) {
                    // Marks the piece so that SelectCookies passes over it when it collects
                    // coloured pieces in later rounds.
                    piece->baditem = true;
                    switch (power.Force) {
                    // Bubble and the locks are not given the drawn piece; the board is only asked
                    // to add one.
                    case BADPOWER_TYPE::Bubble: board->AddBubbleItems(1); break;
                    case BADPOWER_TYPE::Lock: board->AddLockItems(1); break;
                    case BADPOWER_TYPE::BADLock: board->BADAddLockItems(1); break;
                    default: {
                        const BADPOWER_TYPE kind = power.Force;
                        // The callback captures the piece reference and the power by value, so it
                        // does not depend on this routine's variables, and it does nothing if the
                        // piece is gone when it runs.
                        board->CollectItemPower(icon, &piece->gameObject(), [chosen, kind] {
                            if (Item* p = chosen.get()) applyBadPower(*p, kind);
                        });
                    }
                    }
                }
                co_await platform::endOfFrame();
                // The pause follows every icon, matching or not. With three icons a round
                // therefore waits at least 3 * 0.2 + 0.2 = 0.8 seconds.
                co_await platform::waitSeconds(0.2f);
            }
            co_await platform::endOfFrame();
            co_await platform::waitSeconds(0.2f);
        }
    }

    playState(badFigure(), "f1");
    co_await platform::endOfFrame();
    co_await platform::waitSeconds(0.5f);
    if (!board) co_return;
    // The shot is left out when the friend is already dead, but the steps that release the board
    // still run.
    if (!board->FriendDead) {
        std::string bullet;
        if (const PopupManager* popups = PopupManager::instance) bullet = templateSprite(popups->Bullet1);
        board->AttackToFriend(board->target6.get(), 7, board->BadFriendAttackAmount(), bullet);
    }
    co_await platform::waitSeconds(0.2f);
    if (!board) co_return;
    // The early exits above need no such reset, because they are taken only when the board itself
    // is gone.
    board->badshooting = false;
    board->SetBadProgress(0);

    // The preference is written and flushed before the tip starts, so the tip counts as shown even
    // if ShowIceTip then ends without a bubble.
    if (!platform::prefs().hasKey("IceHelpShowed")) {
        for (const BadFriendForceSector& power : powers) {
            if (power.Force != BADPOWER_TYPE::Ice) continue;
            platform::prefs().setInt("IceHelpShowed", 1);
            platform::prefs().flush();
            startRoutine(ShowIceTip(), "ShowIceTip");
        }
    }
}

platform::Routine BadFriend::ShowIceTip() {
    co_await platform::waitSeconds(1.5f);
    // The board is fetched after the wait, so a scene change during it is noticed. The tip is also
    // dropped if the level is already decided or no breakable piece is on the board.
    itemGrid* board = itemGrid::instance;
    if (board == nullptr || board->LevelDecided()) co_return;
    bool anyIce = false;
    for (const Item* p : board->GetListItems())
        if (p != nullptr && p->type == ITEM_TYPE::BREAKABLE) anyIce = true;
    if (!anyIce) co_return;
    Manager* m = Manager::instance;
    platform::GameObject* shown =
        m != nullptr ? m->SpeechBubble(board->BadFriendTarget.get(), kIceTip, SWAP_DIRECTION::LEFT, -400, false)
                     : nullptr;
    if (shown == nullptr) co_return;
    // The tip closes itself after a while; it never holds the board.
    const platform::ObjectRef bubble(shown);
    co_await platform::waitSeconds(4.0f);
    // The bubble may have been destroyed during the four seconds; the reference then gives null
    // and nothing is done.
    if (platform::GameObject* b = bubble.get()) platform::world().destroy(b);
}

// Draws the piece for one attack round. Coloured pieces go into `all`; those in the friend's or a
// goal's colour, and coloured pieces directly below a collectible, also go into `preferred`. A
// roll against the intelligence decides which list is used.
Item* BadFriend::SelectCookies(int intelligence) {
    itemGrid* board = itemGrid::instance;
    const StageLoader* level = StageLoader::Get();
    if (board == nullptr) return nullptr;
    std::vector<int> wanted;
    if (level != nullptr)
        wanted = {level->FriendBlockColorNumber, level->target1Color, level->target2Color, level->target3Color,
                  level->target4Color};
    std::vector<Item*> all, preferred;
    for (Item* p : board->GetListItems()) {
        // Pieces marked in earlier rounds are passed over here, so `all` shrinks as the attack
        // goes on.
        if (p == nullptr || p->baditem) continue;
        if (p->IsCookie()) {
            all.push_back(p);
            if (std::find(wanted.begin(), wanted.end(), p->color) != wanted.end()) preferred.push_back(p);
        } else if (p->IsCollectible()) {
            if (Item* below = p->komsuNodeBottom.get(); below != nullptr && below->IsCookie())
                preferred.push_back(below);
        }
    }
    // With no coloured piece left that is free of an earlier bad choice there
    // is nothing to draw: no piece, and the count changes nothing.
    if (all.empty()) return nullptr;
    platform::Random& random = platform::gameplayRandom();
    const int r = random.range(1, 200);
    // The random piece is drawn even when the preferred one wins, so every choice that gets this
    // far uses two random numbers. The upper bound must be exclusive for the index to be valid.
    Item* P = all[static_cast<size_t>(random.range(0, static_cast<int>(all.size())))];
    platform::logInfo("AI RandomSeed = " + std::to_string(r) + " Iq : " + std::to_string(intelligence));
    // The preferred piece is taken when the roll is not above the intelligence: at 50, rolls 1 to
    // 50 take it, about a quarter of the time. An empty `preferred` falls back to the random
    // piece.
    if (intelligence < r || preferred.empty()) return P;
    // This is the first match in board list order, not a random one.
    return preferred.front();
}

// ---- stand components --------------------------------------------------------------------------------------

void CallFriend::awake() {
    if (FriendsManager* roster = FriendsManager::instance) roster->Stage = FriendsManager::STAGE_FRIEND::GAMEPLAY_LIST;
}

void CallFriendHere::start() {
    FriendsManager* roster = FriendsManager::instance;
    if (roster == nullptr) return;
    // A missing record or an empty prefab path leaves the stand empty.
    if (const FriendsSector* record = roster->FriendRecord(roster->SelectedFriendNum))
        if (!record->FriendPrefab.empty()) platform::world().instantiate(record->FriendPrefab, &gameObject());
}

void ShowFriend::start() {
    if (FriendsManager* roster = FriendsManager::instance) roster->StartCallFriend(&gameObject(), DestroyOldFriend);
}

void BadCallFriend::awake() {
    if (FriendsManager* roster = FriendsManager::instance) roster->Stage = FriendsManager::STAGE_FRIEND::GAMEPLAY_LIST;
}

void ShowBadFriend::start() {
    if (FriendsManager* roster = FriendsManager::instance) roster->CallBadFriend(&gameObject());
}

namespace {

void playOn(platform::GameObject& obj, const char* state) {
    if (auto* animator = obj.getComponent<platform::Animator>()) animator->play(state);
}

}  // namespace

// AlertOn remembers the last state, so each animation starts once per crossing and not every
// frame. The threshold is a percentage: 80 means a fill above 0.8 switches the alert on, and a
// fill equal to the threshold switches it off.
void AlertProgressBar::update() {
    const auto* image = gameObject().getComponent<platform::Image>();
    if (image == nullptr) return;
    const float threshold = AlertThreshold / 100.0f;
    if (image->fillAmount > threshold && !AlertOn) {
        AlertOn = true;
        playOn(gameObject(), "ProgressBarAlertOn");
    } else if (image->fillAmount <= threshold && AlertOn) {
        AlertOn = false;
        playOn(gameObject(), "ProgressBarAlert");
    }
}

// Works the other way round from AlertProgressBar: the alert is on at or below the threshold. The
// threshold is compared in the slider's own units, without dividing by 100.
void AlertSliderValue::update() {
    const auto* slider = gameObject().getComponent<platform::Slider>();
    if (slider == nullptr) return;
    const bool low = slider->value() <= AlertThreshold;
    if (low && !AlertOn) {
        AlertOn = true;
        playOn(gameObject(), "AlertFriendHealtOn");
    } else if (!low && AlertOn) {
        AlertOn = false;
        playOn(gameObject(), "AlertFriendHealt");
    }
}

// The quoted names are independent of the C++ names, so renaming a class or method here does not
// change the name it is registered under.
void registerBadFriend() {
    platform::registry()
        .add<BadFriend>("BadFriend")
        .method("ShootBoard", &BadFriend::ShootBoard)
        .method("DeadBadFriend", &BadFriend::DeadBadFriend)
        .method("CreatePowerList", &BadFriend::CreatePowerList)
        .routine("AddBadItem", &BadFriend::AddBadItem);
    platform::registry().add<CallFriend>("CallFriend");
    platform::registry().add<CallFriendHere>("CallFriendHere");
    platform::registry().add<ShowFriend>("ShowFriend").field("DestroyOldFriend", &ShowFriend::DestroyOldFriend);
    platform::registry().add<BadCallFriend>("BadCallFriend");
    platform::registry().add<ShowBadFriend>("ShowBadFriend");
    platform::registry().add<FriendAnimation>("FriendAnimation");
    platform::registry().add<PowerImageSelect>("PowerImageSelect");
    platform::registry()
        .add<AlertProgressBar>("AlertProgressBar")
        .field("AlertThreshold", &AlertProgressBar::AlertThreshold)
        .field("AlertOn", &AlertProgressBar::AlertOn);
    platform::registry()
        .add<AlertSliderValue>("AlertSliderValue")
        .field("AlertThreshold", &AlertSliderValue::AlertThreshold)
        .field("AlertOn", &AlertSliderValue::AlertOn);
}

}  // namespace tussle
