// Taps, readiness, the watchdog and the turn routine of the board.
#include <algorithm>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/node_matches.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "friends/friend.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/physics2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/log.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "shell/camera_size.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"
#include "shell/transition.hpp"

namespace tussle {

namespace {

// Gives two answers: hitCollider says whether the point met any collider, and the result is null
// when that collider belongs to something other than a piece.
Item* pieceAt(platform::Vec3 worldPoint, bool& hitCollider) {
    platform::GameObject* hit = platform::overlapPoint(platform::world(), {worldPoint.x, worldPoint.y});
    hitCollider = hit != nullptr;
    return hit != nullptr ? hit->getComponent<Item>() : nullptr;
}

// Without input or a main camera this gives the world origin, which callers treat like any other
// point.
platform::Vec3 pointerWorld() {
    const platform::Input* in = platform::Input::current();
    const platform::Camera* cam = platform::Camera::main();
    if (in == nullptr || cam == nullptr) return {0, 0, 0};
    const platform::Vec2 p = in->pointerPosition();
    return cam->screenToWorld({p.x, p.y, 0});
}

// A handle whose piece is gone reads as null, so a null p would match it. DestroyMatches rules
// null out before it asks.
bool inList(const std::vector<platform::ComponentRef<Item>>& list, const Item* p) {
    return std::any_of(list.begin(), list.end(), [p](const auto& r) { return r.get() == p; });
}

}  // namespace

// Covers movement and effects only. The state, locks and pause are left to ReadyBoard, which in
// turn does not look at falling pieces, flying rotors or a booster at work.
bool itemGrid::Busy() const {
    return destroyingItems != 0 || droppingItems != 0 || flyingItems != 0 || flyingRotorItems != 0 || rotorShooting ||
           merging || huntering || shooting || badshooting || boosterdestroying;
}

// ---- readiness and the watchdog ---------------------------------------------------------------

bool itemGrid::ReadyBoard() {
    // More than a query: when the board is not ready, the call may also start the ResetBoard
    // watchdog. Calling it each frame is what lets a stuck board recover.
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    // The level stays open while the bad friend lives or a counting goal is not at 0. With the bad
    // friend dead and counters 0/3/0/0, it is closed if slot 2 is a SCORE goal and open if that
    // slot is a goal that counts.
    bool goalOpen = !BadFriendDead;
    for (int s = 0; s < 4; ++s)
        if (GoalCounts(s + 1) && left[s] != 0) goalOpen = true;
    const bool paused = Manager::instance != nullptr && Manager::instance->pause;
    const bool ready = destroyingItems == 0 && flyingItems == 0 && !GameOver && goalOpen && !merging && !lockSwap &&
                       !lockSwapHelp && !huntering && !rotorShooting && !shooting && !badshooting &&
                       state == GAME_STATE::WAITING_USER_SWAP && !paused;
    if (ready) return true;
    // The watchdog stays off with no moves left, on a decided level and during help. CallReset at
    // 0 means none is running yet.
    if (moveLeft > 0 && !LevelDecided() && !helpBoard && !lockSwapHelp && CallReset == 0)
        startRoutine(ResetBoard(), "ResetBoard");
    return false;
}

platform::Routine itemGrid::ResetBoard() {
    // Counts running watchdogs; a second one takes its own count back and leaves.
    ++CallReset;
    if (CallReset > 1) {
        --CallReset;
        co_return;
    }
    // Cleared before the wait and read after it: if the flag has been raised in between, the reset
    // is dropped.
    Destroyed = false;
    // The hunter gets 5 more seconds. The choice is remembered because huntering can change during
    // the wait, and the shared time must go down exactly when it went up: 3 becomes 8, then 3
    // again.
    const bool raised = huntering;
    if (raised) CallResetBoardTime += 5;
    co_await platform::waitSeconds(CallResetBoardTime);
    if (raised) CallResetBoardTime -= 5;
    const bool paused = Manager::instance != nullptr && Manager::instance->pause;
    // A decided level is not put back to play.
    if (!Destroyed && !LevelDecided() &&
        (state != GAME_STATE::WAITING_USER_SWAP || lockSwap || paused || lockSwapHelp || huntering)) {
        if (lockSwap) {
            // DestroyMatches reads this flag and then leaves lockSwap down as its pass begins, so
            // the pass started below does not lock the board again at once.
            ResetBoardApply = true;
            lockSwap = false;
        }
        huntering = false;
        lockSwapHelp = false;
        platform::logInfo("RESET BOARD!!!");
        ResumeWaiting();
    }
    --CallReset;
}

namespace {

bool popupOpen() {
    const PopupManager* popups = PopupManager::instance;
    return popups != nullptr && popups->AnyPopupOpen();
}

}  // namespace

void itemGrid::ResumeWaiting() {
    if (LevelDecided()) return;
    state = GAME_STATE::WAITING_USER_SWAP;
    // The state is already back to waiting here, but no second turn is started over one that is
    // still running.
    if (matching != 0 || GameOver) return;
    // Behind an open popup (a result screen above all) no turn starts: it
    // would ask the level-end decision again. The turn waits for the popups
    // to close.
    if (popupOpen()) {
        // The flag allows one waiting routine at a time, however often this is called behind the
        // same popup.
        if (!resumeAfterPopups_) startRoutine(ResumeAfterPopups(), "ResumeAfterPopups");
        return;
    }
    FindMatches();
}

platform::Routine itemGrid::ResumeAfterPopups() {
    resumeAfterPopups_ = true;
    while (popupOpen()) co_await platform::nextFrame();
    // Cleared before the turn starts, so a later popup can get a waiting routine of its own. State
    // and counters are tested again below because they may have changed during the wait.
    resumeAfterPopups_ = false;
    if (state == GAME_STATE::WAITING_USER_SWAP && matching == 0 && !GameOver) FindMatches();
}

// ---- taps ---------------------------------------------------------------------------------------

void itemGrid::update() {
    const platform::Input* in = platform::Input::current();
    if (in == nullptr) return;
    // Presses and releases over the user interface are not meant for the board.
    const bool pressed = in->pointerDown() && !in->pointerOverUi();
    const bool released = in->pointerUp() && !in->pointerOverUi();

    if (helpBoard) {
        bool collider = false;
        const bool paused = Manager::instance != nullptr && Manager::instance->pause;
        if (_StateHelp == StateHelp::None && pressed) {
            if (Item* p = pieceAt(pointerWorld(), collider); collider) {
                _StateHelp = StateHelp::Dragging;
                // During help the lock comes off only over a listed piece, with the game not
                // paused. The release makes the same test again before ReadyBoard runs, so sliding
                // from a listed piece to another one locks the tap.
                lockSwapHelp = !(inList(TutorialCubesList, p) || paused);
            }
        } else if (_StateHelp == StateHelp::Dragging && released) {
            _StateHelp = StateHelp::None;
            if (Item* p = pieceAt(pointerWorld(), collider); collider) {
                touchedItem = p;
                lockSwapHelp = !(inList(TutorialCubesList, p) || paused);
                if (lockSwapHelp) callBound("FocusObject");
            }
        }
    } else if (lockSwapHelp && in->pointerHeld()) {
        // Outside help, a lock left over from it is lifted as soon as the pointer is held.
        lockSwapHelp = false;
    }

    if (ReadyBoard()) {
        if (Manager::instance != nullptr && Manager::instance->touchIsSwallowed) return;
        bool collider = false;
        if (booster != BOOSTER_TYPE::NONE) {
            // With a booster chosen, a release picks the booster's target and does not count as an
            // ordinary tap.
            if (released)
                if (Item* p = pieceAt(pointerWorld(), collider)) {
                    touchedItem = p;
                    callBound("DestroyBoosterItemsTouched");
                }
        } else if (pressed) {
            // The press only clears the mark; TapAt sets it on release, at the piece then under
            // the pointer.
            if (Item* p = pieceAt(pointerWorld(), collider)) p->drag = false;
        } else if (released) {
            TapAt(pointerWorld());
        }
        ResetSize();
    }

    // The back key leaves for the map, but not while a won level is still
    // being recorded.
    if (in->backPressed() && !(GameOver && !ResultSaved())) {
        AudioManager::Play(&AudioManager::ButtonClickAudio);
        Transition::LoadLevel("Map");
        if (AdsManager* ads = AdsManager::instance) ads->ShowInter();
    }
}

// Marks the piece under the point as tapped and returns whether there was one. It does not start
// the turn itself. The camera event is raised for any collider, even one that is no piece.
bool itemGrid::TapAt(platform::Vec3 worldPoint) {
    bool collider = false;
    Item* p = pieceAt(worldPoint, collider);
    if (!collider) return false;
    CameraSize::Raise(&CameraSize::MinElastic);
    if (p == nullptr) return false;
    p->drag = true;
    p->mousePostion = worldPoint;
    p->deltaPosition = {0, 0, 0};
    // These flags let the toy steps act once per tap: MoveGingerbread and GenerateGingerbread
    // refuse while theirs are set. Without clearing them here, no later tap could move or make a
    // toy.
    movingGingerbread = false;
    generatingGingerbread = false;
    skipGenerateGingerbread = false;
    balanced = false;
    return true;
}

// ---- group finding ------------------------------------------------------------------------------

std::vector<std::vector<Item*>> itemGrid::GetMatches(FIND_DIRECTION dir, int matches) const {
    std::vector<std::vector<Item*>> out;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c)
            if (const Node* cell = GetNode(r, c)) {
                // The qualified name is needed, since the member FindMatches would hide the free
                // function.
                auto group = tussle::FindMatches(cell, dir, matches);
                if (static_cast<int>(group.size()) >= matches && !group.empty()) out.push_back(std::move(group));
            }
    return out;
}

// The exact opposite of goalOpen in ReadyBoard; the two must change together, or a finished level
// could still take taps.
bool itemGrid::IsLevelCompleted() const {
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    for (int s = 0; s < 4; ++s)
        if (GoalCounts(s + 1) && left[s] != 0) return false;
    return BadFriendDead;
}

void itemGrid::ChangeDirection() {
    // Acts as a latch: DestroyMatches asks for each piece of a tapped group, but only the first
    // request in a turn gets through. The flag is raised again when the turn ends.
    direction = false;
    startRoutine(StartChangeDirection(), "StartChangeDirection");
}

platform::Routine itemGrid::StartChangeDirection() {
    // Weak handles, because rockets can go during the waits. Each entry costs 0.1 s, so five
    // rockets take half a second.
    std::vector<platform::ComponentRef<Item>> rockets;
    for (Item* p : GetListItems())
        if (p != nullptr && p->hrocket) rockets.emplace_back(p);
    for (auto& r : rockets) {
        if (Item* p = r.get()) p->ChangeToDirectionColRowBreaker();
        co_await platform::waitSeconds(0.1f);
    }
}

// ---- the turn routine ---------------------------------------------------------------------------

void itemGrid::FindMatches() { startRoutine(DestroyMatches(), "DestroyMatches"); }

// One turn: clear the tapped group, let the board fall, collect, then decide whether the level
// goes on. Turns may overlap, and matching counts them, so each way out must lower it once.
platform::Routine itemGrid::DestroyMatches() {
    lockSwap = !ResetBoardApply;
    ++matching;
    // Weak handles: pieces of a group can go while the routine waits.
    std::vector<std::vector<platform::ComponentRef<Item>>> groups;
    for (auto& g : GetMatches(FIND_DIRECTION::NONE, 2)) {
        std::vector<platform::ComponentRef<Item>> refs;
        for (Item* p : g) refs.emplace_back(p);
        groups.push_back(std::move(refs));
    }
    bool firstGroup = true;
    for (auto& group : groups) {
        // The group of the tapped piece: some piece's swapItem is in the group.
        bool tapped = false;
        for (auto& x : group) {
            Item* piece = x.get();
            if (piece == nullptr) continue;
            // A tap shows as a piece whose swapItem lies in its own group. Groups without such a
            // mark stay, so a pass with no tap only settles the board.
            Item* marked = piece->swapItem.get();
            if (marked != nullptr && inList(group, marked)) {
                tapped = true;
                break;
            }
        }
        if (!tapped) continue;
        for (auto& r : group) {
            if (Item* p = r.get()) p->Destroy(false);
            if (direction && !merging) ChangeDirection();
        }
        // The friend is hurt once per turn, however many tapped groups are found. A dead friend
        // locks the board instead.
        if (firstGroup) {
            if (FriendDead) lockSwap = true;
            else FriendDamage(1);
            firstGroup = false;
            while (droppingItems > 0) co_await platform::nextFrame();
            co_await platform::endOfFrame();
            // Obstacle growth (decided once per tapped turn) belongs to the growth rules.
            callBound("GrowthDecision");
        }
    }

    while (destroyingItems > 0) co_await platform::endOfFrame();
    co_await platform::endOfFrame();
    if (!FriendDead) lockSwap = false;
    if (!merging && !huntering) Drop();
    while (droppingItems > 0) {
        // Opens the board while pieces still fall, which works because ReadyBoard does not check
        // droppingItems.
        if (!FriendDead) lockSwap = false;
        co_await platform::endOfFrame();
    }
    co_await platform::endOfFrame();
    // Must follow the fall, since a collectible leaves from the cell it has come to rest on.
    CollectCollectible();
    dropTime = (huntering || boosterdestroying) ? 2 : dropTime + 1;
    while (flyingItems > 0) {
        if (!FriendDead) lockSwap = false;
        co_await platform::nextFrame();
    }
    co_await platform::endOfFrame();
    // Only the last of several overlapping turns goes on to the level-end decision. With two
    // running, the first to get here lowers the count to 1 and leaves.
    if (matching > 1) {
        --matching;
        co_return;
    }
    co_await platform::endOfFrame();
    if (tussle::Friend* f = Friend.get(); f != nullptr && !GameOver) platform::callMethod(*f, "ShootFriend");
    co_await platform::endOfFrame();

    if (state == GAME_STATE::WAITING_USER_SWAP && !shooting) {
        const bool goesOn = LevelEndDecision();
        if (goesOn && !FriendDead) {
            co_await platform::waitSeconds(0.2f);
            // While the level goes on, another pass starts after 0.2 s. A newly made toy brings
            // one more, because the board has changed again.
            FindMatches();
            const bool madeToy = GenerateGingerbread();
            if (madeToy) {
                co_await platform::waitSeconds(0.2f);
                FindMatches();
            }
            callBound("StartCheckHint");
        }
    }
    --matching;
    // Lifts the lock even when the friend is dead, unlike the steps above, and re-arms the rocket
    // turn for the next tap.
    lockSwap = false;
    direction = true;
}

}  // namespace tussle
