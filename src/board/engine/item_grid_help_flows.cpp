// The lessons of the first levels, one routine each: level 1 teaches the
// tap and shows the goals, the friend's charge and the bad friend; levels 2
// to 6 teach making a special piece and firing it; level 7 a combination of
// two specials; levels 8, 11 and 13 point at the booster bar; levels 15, 18,
// 27, 29 and 40 at an obstacle. Every lesson routine runs under the name
// "Help" on the board, so the skip can end it.
#include <cmath>
#include <optional>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"

namespace tussle {

namespace {

// Runs the tutorial lessons as coroutines on the board. A lesson holds the board, gathers the
// pieces it talks about in TutorialCubesList, dims the scene, shows a bubble, often with a hand or
// an arrow, then sleeps until the player taps a lifted piece or lets go of the pointer, and closes
// the overlay before its next step. The hold, helpBoard and helpWait_ are shared with the rest of
// the grid, so each way out has to leave them as normal play needs them.
bool paused() { return Manager::instance != nullptr && Manager::instance->pause; }

bool releasedThisFrame() {
    const platform::Input* in = platform::Input::current();
    return in != nullptr && in->pointerUp();
}

platform::GameObject* sceneObject(std::string_view name) { return platform::world().find(name); }

void putOnRenderLayer(platform::GameObject* obj, int layer) {
    if (obj != nullptr) obj->setLayer(layer);
}

struct MakeAndFire {
    std::vector<int> cells;
    // Index into nodes. Each row picks one of its own cells, so the hand points at a piece of the
    // group.
    int handCell;
    const char* first;
    bool (*sought)(ITEM_TYPE);
    const char* second;
};

// Levels 2 to 6 map to rows 0 to 4: level 4 reads kLessons[2], the eight-cell rocket. The table is
// static, so the pointer stays valid across the routine's waits.
const MakeAndFire* lessonOf(int level) {
    // The number of cells in a row equals the number its first text names: 5, 7, 8, 9 and 10.
    static const MakeAndFire kLessons[] = {
        {{31, 39, 40, 48, 49},
         49,
         "Tap 5 same colored balls to make a drone!",
         [](ITEM_TYPE t) { return t == ITEM_TYPE::ITEM_ROTOR; },
         "Tap the drone!"},
        {{30, 31, 39, 40, 48, 49, 50},
         49,
         "Tap 7 same colored balls to make a BOMB!",
         [](ITEM_TYPE t) { return t == ITEM_TYPE::ITEM_BOMB; },
         "Tap the Bomb!"},
        {{30, 31, 32, 38, 39, 40, 41, 42},
         40,
         "Tap 8 same colored balls to make a ROCKET!",
         [](ITEM_TYPE t) { return t == ITEM_TYPE::ITEM_COLUMN || t == ITEM_TYPE::ITEM_ROW; },
         "OK! Now Tap the ROCKET!"},
        {{30, 31, 32, 39, 40, 41, 48, 49, 50},
         40,
         "Tap 9 same colored balls to make a X BREAKER!",
         [](ITEM_TYPE t) { return t == ITEM_TYPE::ITEM_CROSS; },
         "Tap the X BREAKER!"},
        {{29, 30, 31, 32, 33, 38, 39, 40, 41, 42},
         40,
         "Tap 10 same colored balls to make a COLOR HUNTER!",
         [](ITEM_TYPE t) { return isColorHunterType(t); },
         "Great! Tap the COLOR HUNTER!!"},
    };
    return level >= 2 && level <= 6 ? &kLessons[level - 2] : nullptr;
}

constexpr int kLifted = platform::kUiRenderLayer;

}  // namespace

// Waits are written out in each lesson: waiting for the lesson's tap lifts
// the hold and ends when a lifted piece was tapped (or the hold came back).
#define TUSSLE_WAIT_TAP()                                                   \
    do {                                                                    \
        touchedItem = {};                                                   \
        setHold(false);                                                     \
        helpWait_ = HelpWait::Tap;                                          \
        co_await platform::waitUntil([this] { return tutorialTapDone(); }); \
        helpWait_ = HelpWait::None;                                         \
    } while (0)
#define TUSSLE_CLOSE() co_await platform::waitRoutine(closeHelpRoutine())
// The steps are macros because co_await has to stand in the lesson's own body; inside a lambda or
// helper it would suspend that function instead. helpWait_ names the kind of wait only while it
// lasts.
#define TUSSLE_WAIT_RELEASE()                            \
    do {                                                 \
        helpWait_ = HelpWait::Release;                   \
        co_await platform::waitUntil(releasedThisFrame); \
        helpWait_ = HelpWait::None;                      \
    } while (0)
// The skip is added only while helpBoard is set, so a routine that wants it sets the flag before
// dimming.
#define TUSSLE_DIM()                                \
    do {                                            \
        DiffusePrefab(sceneObject("DiffuseLayer")); \
        if (helpBoard) SkipHelpPrefab();            \
    } while (0)

// Only the first step needs a tap on a lifted piece; the later ones go on at a pointer release
// anywhere. After the last step the routine stays alive for the timed remarks.
platform::Routine itemGrid::ShowHelpTap2() {
    helpBoard = true;
    setHold(true);
    if (!tutorialPieces({39, 40}, TutorialCubesList)) {
        AbandonHelp();
        co_return;
    }
    FocusObject();
    TUSSLE_DIM();
    bubble("Tap 2 or more same colored balls");
    // The entry is read without a size check, so a true result from tutorialPieces has to mean
    // that both cells gave one.
    if (Item* p = TutorialCubesList[1].get()) HandBoardPrefab(&p->gameObject(), 0);
    co_await platform::waitSeconds(0.5f);
    co_await platform::waitSeconds(0.5f);
    TUSSLE_WAIT_TAP();
    // The tap wait lifted the hold so that the tap could reach the pieces; it is taken back before
    // the overlay closes.
    setHold(true);
    TUSSLE_CLOSE();

    // The goals.
    TUSSLE_DIM();
    platform::GameObject* goal = sceneObject("GOAL");
    co_await platform::waitSeconds(0.5f);
    ArrowPrefab(goal, -60);
    bubble("Collect the remaining items to complete goals.");
    // A release during this half second is not seen, because releasedThisFrame is polled only
    // inside the wait that follows.
    co_await platform::waitSeconds(0.5f);
    TUSSLE_WAIT_RELEASE();
    TUSSLE_CLOSE();

    // The friend's charge.
    platform::GameObject* stage = sceneObject("FriendStage");
    platform::GameObject* charge = sceneObject("RequidItemProgress");
    setHold(true);
    TUSSLE_DIM();
    putOnRenderLayer(stage, kLifted);
    ArrowPrefab(charge, 160);
    bubble("Collect item to attack The enemy!");
    co_await platform::waitSeconds(0.5f);
    TUSSLE_WAIT_RELEASE();
    TUSSLE_CLOSE();

    // The bad friend.
    platform::GameObject* badStage = sceneObject("BadFriendStage");
    setHold(true);
    TUSSLE_DIM();
    putOnRenderLayer(badStage, kLifted);
    ArrowPrefab(badStage, 0);
    bubble("Defeat The Enemy!");
    TUSSLE_WAIT_RELEASE();
    TUSSLE_CLOSE();

    setHold(false);
    co_await platform::waitSeconds(1.0f);
    bubble("It won't be easy to beat me.", true);
    // Cleared before the remarks, which belong to normal play although the routine has not ended.
    helpBoard = false;

    // Remarks while the level goes on; one due while the board is held or
    // after the end is left out, and the chain goes on.
    TUSSLE_WAIT_RELEASE();
    // Each delay starts at a release, not at the last bubble. Together they make 15 + 25 + 35 + 50
    // = 125 seconds, the earliest the last remark can come.
    co_await platform::waitSeconds(15.0f);
    if (!GameOver && !paused()) bubble("Don't forget! Collect my blue balls to attack the enemy!");
    TUSSLE_WAIT_RELEASE();
    co_await platform::waitSeconds(25.0f);
    if (!GameOver && !paused())
        bubble("I will throw obstacles on the board to beat you. I will attack your hero.", true);
    TUSSLE_WAIT_RELEASE();
    co_await platform::waitSeconds(35.0f);
    if (!GameOver && !paused() && !BadFriendDead)
        bubble("To pass this level, we have to defeat the enemy. Collect Blue Balls!");
    TUSSLE_WAIT_RELEASE();
    co_await platform::waitSeconds(50.0f);
    if (GameOver) co_return;
    if (!paused())
        bubble(BadFriendDead ? "Now our job is easier. Collect the remaining items."
                             : "Collect the blue balls so that I can attack the enemy.");
}

// Takes two taps, one on the coloured group and one on the special it made. The special does not
// exist until the blast has settled, so it is searched for in between.
platform::Routine itemGrid::ShowHelpMakeAndFire(int level) {
    const MakeAndFire* lesson = lessonOf(level);
    // Leaves before helpBoard and the hold are touched, so a level without a row changes nothing.
    if (lesson == nullptr) co_return;
    helpBoard = true;
    setHold(true);
    if (level == 6) co_await platform::waitSeconds(1.0f);
    if (!tutorialPieces(lesson->cells, TutorialCubesList)) {
        AbandonHelp();
        co_return;
    }
    FocusObject();
    TUSSLE_DIM();
    bubble(lesson->first);
    if (Node* handCell = lesson->handCell < static_cast<int>(nodes.size()) ? nodes[lesson->handCell].get() : nullptr)
        if (Item* p = handCell->item.get()) HandBoardPrefab(&p->gameObject(), 0);
    co_await platform::waitSeconds(0.5f);
    co_await platform::waitSeconds(0.5f);
    TUSSLE_WAIT_TAP();
    setHold(true);
    TUSSLE_CLOSE();

    co_await platform::waitUntil([this] { return quietBoard(); });
    co_await platform::waitSeconds(1.5f);
    Item* special = nullptr;
    for (Item* p : GetListItems()) {
        if (p == nullptr) continue;
        if (lesson->sought(p->type)) {
            special = p;
            break;
        }
        // Passing over a piece that is not the sought one lifts the hold; the branch below for a
        // missing special relies on this and does not lift it itself.
        setHold(false);
    }
    if (special == nullptr) {
        TUSSLE_CLOSE();
        helpBoard = false;
        co_return;
    }
    // The special is lifted by hand, with its list entry, layer and sorting layer, because
    // FocusObject ran before it existed.
    TutorialCubesList.emplace_back(special);
    TUSSLE_DIM();
    special->gameObject().setLayer(kLifted);
    if (auto* r = special->gameObject().getComponent<platform::SpriteRenderer>()) r->sortingLayerName = "UILayer";
    // Last use of the bare pointer: after the next wait the piece may be gone.
    HandBoardPrefab(&special->gameObject(), 0);
    bubble(lesson->second);
    co_await platform::waitSeconds(0.5f);
    TUSSLE_WAIT_TAP();
    TUSSLE_CLOSE();
    helpBoard = false;
}

// Makes its own pair by turning the pieces of cells 40 and 41 into a hunter and a rotor. helpBoard
// is cleared before the rotor's flight is watched, so the closing remark comes during normal play.
platform::Routine itemGrid::ShowHelpMergeBoosters() {
    helpBoard = true;
    setHold(true);
    co_await platform::waitSeconds(1.0f);
    std::vector<platform::ComponentRef<Item>> pair;
    if (!tutorialPieces({40, 41}, pair)) {
        AbandonHelp();
        co_return;
    }
    if (Item* hunter = pair[0].get()) hunter->ChangeToHunterBreaker();
    if (Item* rotor = pair[1].get()) rotor->ChangeToRotorBreaker();
    TutorialCubesList = pair;
    co_await platform::waitSeconds(1.5f);
    FocusObject();
    TUSSLE_DIM();
    bubble("Tap connected boosters and watch what happens!");
    // The list is a member and time has passed since it was filled, so its size and the piece are
    // checked again.
    if (Item* rotor = TutorialCubesList.size() > 1 ? TutorialCubesList[1].get() : nullptr)
        HandBoardPrefab(&rotor->gameObject(), 0);
    co_await platform::waitSeconds(0.5f);
    co_await platform::waitSeconds(0.5f);
    TUSSLE_WAIT_TAP();
    // Compared again later as whole numbers: 80.9 and 80.2 both give 80 and count as unchanged.
    const int health = static_cast<int>(HealthValue());
    TUSSLE_CLOSE();
    helpBoard = false;
    co_await platform::waitUntil([this] { return flyingRotorItems > 0; });
    co_await platform::waitSeconds(5.0f);
    if (flyingRotorItems > 0 && static_cast<int>(HealthValue()) == health) {
        AudioManager::Play(&AudioManager::giftgirisAudio);
        bubble("Hey! Keep playing!");
    }
}

// The strings are taken by value because the routine outlives the call that started it. helpBoard
// is cleared here but not set, so the skip shows only if the flag was already on.
platform::Routine itemGrid::ShowHelpBoosters(std::string buttonName, std::string text) {
    co_await platform::endOfFrame();
    platform::GameObject* button = sceneObject(buttonName);
    setHold(true);
    if (platform::GameObject* canvas = canvasObject(); button != nullptr && canvas != nullptr) {
        // It goes to the top of the canvas, above the dim, and keeps its
        // place on the screen (its anchors are its bar's, not the canvas's).
        const std::optional<platform::Vec2> at = platform::uiScreenPoint(button);
        // The screen point has to be read before this call, since the new parent changes what the
        // anchors refer to. Without a point the button stays where the new parent puts it.
        button->setParent(canvas, false);
        if (at) platform::placeUiAtScreenPoint(button, *at);
    }
    TUSSLE_DIM();
    putOnRenderLayer(button, kLifted);
    ArrowPrefab(button, 222);
    if (Manager* m = Manager::instance) m->SpeechBubble(nullptr, text, SWAP_DIRECTION::NONE, 0, false);
    TUSSLE_WAIT_RELEASE();
    TUSSLE_CLOSE();
    setHold(false);
    helpBoard = false;
}

// The selectors add up rather than exclude each other, and a piece that matches two of them is
// listed twice. Pieces are chosen before the wait, so later arrivals are not lifted.
platform::Routine itemGrid::ShowHelpItem(int itemtype, bool brekable, bool bubbleFlag, bool choco, bool cage, bool ball,
                                         bool lego, std::string text) {
    setHold(true);
    const std::vector<Item*> pieces = GetListItems();
    auto addAll = [&](auto matches) {
        for (Item* p : pieces)
            if (p != nullptr && matches(*p)) TutorialCubesList.emplace_back(p);
    };
    // Both ends count. The test compares enumerator values, so the stages of one obstacle have to
    // form an unbroken run in the enum.
    auto between = [](ITEM_TYPE t, ITEM_TYPE a, ITEM_TYPE b) {
        return static_cast<int>(t) >= static_cast<int>(a) && static_cast<int>(t) <= static_cast<int>(b);
    };
    if (itemtype != 0) addAll([&](const Item& p) { return static_cast<int>(p.type) == itemtype; });
    if (brekable) addAll([](const Item& p) { return p.type == ITEM_TYPE::BREAKABLE; });
    if (bubbleFlag)
        addAll([](const Item& p) {
            // The waffle belongs to the cell, not to the piece on it, so it is reached through the
            // node; a piece without a node does not match.
            const Node* c = p.node.get();
            const Waffle* w = c != nullptr ? c->waffle.get() : nullptr;
            return w != nullptr && (w->type == WAFFLE_TYPE::WAFFLE_1 || w->type == WAFFLE_TYPE::WAFFLE_2 ||
                                    w->type == WAFFLE_TYPE::WAFFLE_3);
        });
    if (choco) addAll([&](const Item& p) { return between(p.type, ITEM_TYPE::MINE_1_LAYER, ITEM_TYPE::MINE_6_LAYER); });
    if (cage)
        addAll([](const Item& p) {
            const Node* c = p.node.get();
            return c != nullptr && c->cage.get() != nullptr;
        });
    if (ball) addAll([&](const Item& p) { return between(p.type, ITEM_TYPE::ROCKET_1, ITEM_TYPE::ROCKET_6); });
    if (lego) addAll([&](const Item& p) { return between(p.type, ITEM_TYPE::ROCK_CANDY_1, ITEM_TYPE::ROCK_CANDY_6); });
    co_await platform::waitSeconds(1.5f);
    // With nothing to show, the hold is given back at once; no bubble will appear whose dismissal
    // could lift it.
    if (TutorialCubesList.empty()) {
        setHold(false);
        TUSSLE_CLOSE();
        co_return;
    }
    TUSSLE_DIM();
    FocusObject();
    bubble(text);
    setHold(true);
    TUSSLE_WAIT_RELEASE();
    setHold(false);
    TUSSLE_CLOSE();
}

#undef TUSSLE_WAIT_TAP
#undef TUSSLE_CLOSE
#undef TUSSLE_WAIT_RELEASE
#undef TUSSLE_DIM

}  // namespace tussle
