// The lessons' shared parts: which level has one, the overlays (dim, arrow,
// hands, skip button), lifting the lesson's pieces above the dim, the ways a
// lesson waits and the closing that puts the board back. The lessons
// themselves are in item_grid_help_flows.cpp.
#include <algorithm>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "shell/manager.hpp"

namespace tussle {

namespace {

// The render layer drawn above every world sprite that is not on it.
constexpr int kLiftedRenderLayer = platform::kUiRenderLayer;
constexpr const char* kLiftedSortingLayer = "UILayer";
// Every lesson is started under this one name, so StopHelp can end whichever is running without
// knowing which it is.
constexpr const char* kHelpRoutine = "Help";

// Instantiated copies are found by their "(Clone)" names, so nothing may rename an overlay after
// it is made. A new overlay prefab must be added here, or the closing calls will leave it on the
// screen.
const char* const kOverlayNames[] = {"HelpPopup(Clone)", "Diffuse(Clone)",   "Arrow(Clone)",
                                     "Hand(Clone)",      "HandBoard(Clone)", "SkipHelpButon(Clone)"};

void destroyNamed(std::string_view name) {
    if (platform::GameObject* o = platform::world().find(name)) platform::world().destroy(o);
}

// Changes both the object's render layer and its sprite's sorting layer. A negative order, the
// default, leaves the sprite's sorting order as it is; an object without a sprite renderer still
// changes its render layer.
void liftRenderer(platform::GameObject* obj, int renderLayer, const char* sortingLayer, int order = -1) {
    if (obj == nullptr) return;
    obj->setLayer(renderLayer);
    if (auto* r = obj->getComponent<platform::SpriteRenderer>()) {
        r->sortingLayerName = sortingLayer;
        if (order >= 0) r->sortingOrder = order;
    }
}

// The piece, its face and its cell's waffle and cage on `renderLayer` and `sortingLayer`.
void setPieceLayers(Item& p, int renderLayer, const char* sortingLayer, bool withObstacles, int obstacleOrder) {
    liftRenderer(&p.gameObject(), renderLayer, sortingLayer);
    // The face is a separate object with its own renderer, so it has to be moved too or it would
    // stay behind on the old layer.
    if (platform::SpriteRenderer* face = p.ShapeSprite.get())
        liftRenderer(&face->gameObject(), renderLayer, sortingLayer);
    if (!withObstacles) return;
    // The obstacles hang on the cell and not on the piece, so they are reached through the piece's
    // node. A piece with no node simply has none to move.
    if (const Node* cell = p.node.get()) {
        if (Waffle* w = cell->waffle.get()) liftRenderer(&w->gameObject(), renderLayer, sortingLayer, obstacleOrder);
        if (Cage* c = cell->cage.get()) liftRenderer(&c->gameObject(), renderLayer, sortingLayer, obstacleOrder);
    }
}

}  // namespace

// This list and the switch in StartGetHelpPopup belong together: ShowHelp starts nothing for a
// level that is missing here, even if the switch has a case for it.
bool itemGrid::IsTutorialLevel(int level) {
    static constexpr int kLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15, 18, 27, 29, 40};
    return std::find(std::begin(kLevels), std::end(kLevels), level) != std::end(kLevels);
}

void itemGrid::ShowHelp() {
    const StageLoader* level = StageLoader::Get();
    // Without a loaded stage the level is 0, which is not in the list, so no lesson starts.
    const int n = level != nullptr ? level->Stage : 0;
    if (IsTutorialLevel(n)) StartGetHelpPopup(n, "");
}

void itemGrid::StartGetHelpPopup(int level, std::string text) {
    (void)text;
    // Must come first. It ends the previous lesson and clears runningHelp_, which run then fills
    // with the new name; the other way round, the new lesson would be stopped or lose its name.
    StopHelp();
    auto run = [&](platform::Routine r, const char* name) {
        // The lesson's own name is kept here because the routine itself runs under the shared one.
        // It also tells levels 2 to 6 apart, which all use ShowHelpMakeAndFire with a different
        // number.
        runningHelp_ = name;
        startRoutine(std::move(r), kHelpRoutine);
    };
    switch (level) {
    case 1: run(ShowHelpTap2(), "ShowHelpTap2"); break;
    case 2: run(ShowHelpMakeAndFire(2), "ShowHelpRotor"); break;
    case 3: run(ShowHelpMakeAndFire(3), "ShowHelpBomb"); break;
    case 4: run(ShowHelpMakeAndFire(4), "ShowHelpRocket"); break;
    case 5: run(ShowHelpMakeAndFire(5), "ShowHelpXbreaker"); break;
    case 6: run(ShowHelpMakeAndFire(6), "ShowHelpColorHunterAndCollectToy"); break;
    case 7: run(ShowHelpMergeBoosters(), "ShowHelpMergeBoosters"); break;
    case 8: run(ShowHelpBoosters("Single Booster", "SINGLE BREAKER! \n Destroys a cube!"), "ShowHelpBoosters"); break;
    case 11: run(ShowHelpBoosters("Row Booster", "ROW BREAKER! \n Destroys a row!"), "ShowHelpBoosters"); break;
    case 13: run(ShowHelpBoosters("Column Booster", "COLUMN BREAKER! \n Destroy a column!"), "ShowHelpBoosters"); break;
    // The item lessons share one routine and each raises a single flag to choose its object: the
    // second for level 15, the third for 18, the fifth for 27, the sixth for 29 and the fourth for
    // 40. Take care when adding a flag, since a shift by one place still compiles.
    case 15:
        run(ShowHelpItem(0, false, true, false, false, false, false, "Tap the balls next to a bubble to collect it!"),
            "ShowHelpItem");
        break;
    case 18:
        run(ShowHelpItem(0, false, false, true, false, false, false, "Tap the balls next to obstacle to collect it!"),
            "ShowHelpItem");
        break;
    case 27:
        run(ShowHelpItem(0, false, false, false, false, true, false,
                         "Tap the same colored balls next to a Pumpkin to collect!"),
            "ShowHelpItem");
        break;
    case 29:
        run(ShowHelpItem(0, false, false, false, false, false, true,
                         "Tap the same colored balls next to a item to collect!"),
            "ShowHelpItem");
        break;
    case 40:
        run(ShowHelpItem(0, false, false, false, true, false, false,
                         "Tap the same colored balls next to a LOCK to collect!"),
            "ShowHelpItem");
        break;
    default: break;  // level 9 is in the set and starts nothing
    }
}

// Ends only the routine and its wait. Overlays stay on the screen and lifted pieces stay lifted;
// CloseHelp or AbandonHelp has to put those back.
void itemGrid::StopHelp() {
    stopRoutine(kHelpRoutine);
    runningHelp_.clear();
    helpWait_ = HelpWait::None;
}

// ---- overlays -----------------------------------------------------------------------------------

platform::GameObject* itemGrid::canvasObject() {
    // The canvas is cached, but the reference turns null when the object goes, and the next call
    // then searches again. The result can still be null if the scene has no canvas.
    if (m_canvas.get() == nullptr) m_canvas = platform::world().find("Canvas");
    return m_canvas.get();
}

// Without a target the overlay hangs on the canvas. The angle is set as a local rotation, so it is
// relative to the parent. Returns null if there is no parent or the prefab cannot be created.
platform::GameObject* itemGrid::overlay(std::string_view path, platform::GameObject* target, float angle) {
    platform::GameObject* parent = target != nullptr ? target : canvasObject();
    if (parent == nullptr) return nullptr;
    platform::GameObject* o = platform::world().instantiate(path, parent);
    if (o == nullptr) return nullptr;
    o->transform().setLocalEulerAngles({0, 0, angle});
    return o;
}

platform::GameObject* itemGrid::DiffusePrefab(platform::GameObject* target) {
    canvasObject();
    return overlay("Prefabs/HELP/Diffuse", target, 0);
}

platform::GameObject* itemGrid::ArrowPrefab(platform::GameObject* target, float angle) {
    // An arrow has to point at something, so a null target gives no arrow, where overlay alone
    // would fall back to the canvas. Both hands follow the same rule.
    return target != nullptr ? overlay("Prefabs/HELP/Arrow", target, angle) : nullptr;
}

platform::GameObject* itemGrid::HandPrefab(platform::GameObject* target, float angle) {
    return target != nullptr ? overlay("Prefabs/HELP/Hand", target, angle) : nullptr;
}

platform::GameObject* itemGrid::HandBoardPrefab(platform::GameObject* target, float angle) {
    return target != nullptr ? overlay("Prefabs/HELP/HandBoard", target, angle) : nullptr;
}

platform::GameObject* itemGrid::SkipHelpPrefab() {
    // An existing button is returned instead of a second one, so a lesson may ask for it at every
    // step.
    if (platform::GameObject* shown = platform::world().find("SkipHelpButon(Clone)")) return shown;
    return overlay("Prefabs/HELP/SkipHelpButon", canvasObject(), 0);
}

void itemGrid::HelpGoster() {
    if (platform::GameObject* canvas = canvasObject()) platform::world().instantiate(Manager::Help(), canvas);
}

// ---- lifting and closing ------------------------------------------------------------------------

void itemGrid::FocusObject() {
    // Only waffles and cages get the sorting order 10; the piece and its face keep their own.
    // References to pieces that have left the board are skipped.
    for (const auto& ref : TutorialCubesList)
        if (Item* p = ref.get()) setPieceLayers(*p, kLiftedRenderLayer, kLiftedSortingLayer, true, 10);
}

platform::Routine itemGrid::StartCloseHelp() {
    // Overlays go and pieces return to the "Item" layer before the pause below, but the list
    // itself is emptied only after 0.2 seconds. Until then it still names the lesson's pieces, so
    // a new lesson should not fill it within that time.
    for (const char* name : kOverlayNames) destroyNamed(name);
    for (const auto& ref : TutorialCubesList) {
        Item* p = ref.get();
        if (p == nullptr || p->IsBooster()) continue;  // a special keeps its lifted layers
        setPieceLayers(*p, 0, "Item", true, -1);
    }
    co_await platform::waitSeconds(0.2f);
    TutorialCubesList.clear();
}

platform::RoutineId itemGrid::closeHelpRoutine() { return startRoutine(StartCloseHelp(), "StartCloseHelp"); }

// Releases the pause at once, without waiting for the closing routine to finish.
void itemGrid::CloseHelp() {
    closeHelpRoutine();
    if (Manager* m = Manager::instance) m->pause = false;
}

// Takes away the windows between two steps of a lesson and leaves the skip button, so the player
// can still leave the lesson.
void itemGrid::CloseHelpWindows() {
    for (const char* name : kOverlayNames)
        if (std::string_view(name) != "SkipHelpButon(Clone)") destroyNamed(name);
}

// Unlike StartCloseHelp, this lowers specials as well, since no lesson goes on that would want
// them lifted.
void itemGrid::RestoreTutorialPieces() {
    for (const auto& ref : TutorialCubesList)
        if (Item* p = ref.get()) setPieceLayers(*p, 0, "Item", true, -1);
}

void itemGrid::AbandonHelp() {
    platform::logInfo("Tutorial left out: its cells are not on this board");
    for (const char* name : kOverlayNames) destroyNamed(name);
    // Has to run before the list is cleared, because the list is the only record of which pieces
    // were lifted.
    RestoreTutorialPieces();
    TutorialCubesList.clear();
    // The lesson's flags and the pause are reset together; if one were left set, the board would
    // go on behaving as if a lesson were running.
    helpBoard = false;
    lockSwapHelp = false;
    _StateHelp = StateHelp::None;
    setHold(false);
}

// ---- waits --------------------------------------------------------------------------------------

bool itemGrid::tutorialTapDone() const {
    if (TutorialCubesList.empty()) return true;
    if (Manager::instance != nullptr && Manager::instance->pause) return true;
    // A blast the player set off meanwhile (a special fired beside the
    // lesson) can take every piece the lesson lifted: with none left to tap,
    // the lesson waits for nothing instead of holding the board for ever.
    if (std::none_of(TutorialCubesList.begin(), TutorialCubesList.end(), [](const auto& r) {
            const Item* p = r.get();
            // A piece already being destroyed counts as gone, although its reference is still
            // valid.
            return p != nullptr && !p->destroying;
        }))
        return true;
    const Item* touched = touchedItem.get();
    if (touched == nullptr) return false;
    return std::any_of(TutorialCubesList.begin(), TutorialCubesList.end(),
                       [touched](const auto& r) { return r.get() == touched; });
}

// True only when nothing is flying, being destroyed, falling, hunting or merging. A counter that
// is raised and never lowered again would keep this false for good.
bool itemGrid::quietBoard() const {
    return flyingItems == 0 && destroyingItems == 0 && droppingItems == 0 && !huntering && !merging;
}

void itemGrid::setHold(bool on) {
    // This is the same pause flag that tutorialTapDone reads, so while the hold is on a wait for a
    // tap ends immediately. A lesson must release the hold before it waits for one.
    if (Manager* m = Manager::instance) m->pause = on;
}

void itemGrid::bubble(std::string text, bool badFriend) {
    Manager* m = Manager::instance;
    if (m == nullptr) return;
    // The two bubbles mirror each other: the bad friend's opens to the left with offset -400, the
    // friend's to the right with 420.
    if (badFriend) m->SpeechBubble(BadFriendTarget.get(), std::move(text), SWAP_DIRECTION::LEFT, -400, false);
    else m->SpeechBubble(FriendTarget.get(), std::move(text), SWAP_DIRECTION::RIGHT, 420, false);
}

// Turns cell indices into pieces, in the order given. One bad index or empty cell fails the whole
// request, and out may then hold the pieces found so far, so use it only when the result is true.
bool itemGrid::tutorialPieces(const std::vector<int>& cells, std::vector<platform::ComponentRef<Item>>& out) const {
    out.clear();
    for (int index : cells) {
        if (index < 0 || index >= static_cast<int>(nodes.size())) return false;
        const Node* cell = nodes[index].get();
        Item* p = cell != nullptr ? cell->item.get() : nullptr;
        if (p == nullptr) return false;
        out.emplace_back(p);
    }
    return true;
}

// SkipHelpPrefab returns the button, so it is wrapped in a lambda that drops the result; the other
// entries are registered directly.
void itemGrid::registerHelp() {
    platform::registry()
        .add<itemGrid>("itemGrid")
        .field("m_canvas", &itemGrid::m_canvas)
        .field("RewardBoosterNumText", &itemGrid::RewardBoosterNumText)
        .method("ShowHelp", &itemGrid::ShowHelp)
        .method("FocusObject", &itemGrid::FocusObject)
        .method("CloseHelp", &itemGrid::CloseHelp)
        .method("CloseHelpWindows", &itemGrid::CloseHelpWindows)
        .methodFn("SkipHelpPrefab", [](itemGrid& g) { g.SkipHelpPrefab(); })
        .method("HelpGoster", &itemGrid::HelpGoster)
        .routine("StartCloseHelp", &itemGrid::StartCloseHelp);
}

}  // namespace tussle
