// Obstacles made in place by the bad friend: breakables, toy mines, rocket
// toys and lego boxes. An ordinary obstacle is one more thing for its goal
// to clear, so that goal grows by one in the same step as the change: a
// piece destroyed during the short wait that follows then lowers the goal
// it raised, never one it did not.
#include <array>
#include <string>
#include <utility>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/ui_target.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/tween.hpp"
#include "platform/services/random.hpp"
#include "shell/camera_size.hpp"

namespace tussle {

namespace {

using Path = std::string_view (*)();

// The first goal slot 1..4 of kind `goal` grows by one while it is open.
void raiseGoal(itemGrid* g, TARGET_TYPE goal) {
    // The BAD variants pass NONE. Without this exit, a goal slot whose own kind is NONE would
    // match it in the loop below.
    if (goal == TARGET_TYPE::NONE) return;
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr || g == nullptr) return;
    const TARGET_TYPE kinds[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
    // Index n in both arrays stands for goal slot n + 1. The kinds come from the level and the
    // counts from the board, held as pointers so that the raise lands in the board's own fields.
    int* left[4] = {&g->target1Left, &g->target2Left, &g->target3Left, &g->target4Left};
    for (int slot = 0; slot < 4; ++slot) {
        if (kinds[slot] != goal) continue;
        // A goal that has reached 0 stays reached: 3 left becomes 4, but 0 stays 0 and its panel
        // is not touched.
        if (*left[slot] > 0) {
            *left[slot] += 1;
            // The panel counts slots from 1, so index 2 refreshes goal 3. The count is raised
            // whether or not a panel exists.
            if (UITarget* panel = UITarget::instance) panel->UpdateTargetAmount(slot + 1);
        }
        // Leaving at the first match, open or closed, keeps a second slot of the same kind from
        // being raised for the same piece.
        return;
    }
}

// The upper bound is exclusive, so this draws 1 to 6, the range that pathOf can index.
int drawColour() { return platform::gameplayRandom().range(1, 7); }

// `colour` must be 1 to 6, since the array access has no range check: 1 reads entry 0 and 6 reads
// entry 5.
std::string pathOf(const std::array<Path, 6>& table, int colour) {
    return std::string(table[static_cast<size_t>(colour - 1)]());
}

}  // namespace

// The parameters are taken by value because they live on in the coroutine's frame after the Start
// function that built them has returned.
platform::Routine Item::obstacleChange(ITEM_TYPE kind, int colour, std::string path, TARGET_TYPE goal) {
    hideFace();
    CameraSize::Raise(&CameraSize::Min);
    type = kind;
    color = colour;
    // The result is not looked at: when the template is missing the piece still has its new kind
    // and colour, and the goal is still raised.
    takeLook(path);
    // A piece without a board handle raises the goal on the current itemGrid instance; if there is
    // none either, raiseGoal does nothing.
    raiseGoal(board ? board.get() : itemGrid::instance, goal);
    co_await platform::waitSeconds(0.1f);
    if (shrinkStarted()) co_return;  // leaving: its shrink keeps the scale
    // The tween is started but not awaited, so the explosion below is added while the piece is
    // still scaling.
    platform::tweens()
        .scaleTo(&gameObject(), {1, 1, 0}, item_detail::tuning().changingTime)
        .ease(platform::Ease::OutBounce);
    // The board handle is read again here because the wait lies between this and its first use.
    // There is no fallback to the instance this time.
    if (itemGrid* g = board.get()) g->AddExplosion(this);
}

// Not a coroutine itself: it picks the kind, marker and look and hands back obstacleChange's
// routine. The level's own look wins, and the Manager's default serves when no level is loaded.
platform::Routine Item::StartChangeToIceItem() {
    const StageLoader* level = StageLoader::Get();
    std::string path = level != nullptr ? level->prefabIcePath() : std::string(Manager::Breakable());
    return obstacleChange(ITEM_TYPE::BREAKABLE, MarkerColor::ChangedBreakable, std::move(path), TARGET_TYPE::BREAKABLE);
}

platform::Routine Item::StartChangeToCikoItem() {
    const StageLoader* level = StageLoader::Get();
    std::string path = level != nullptr ? level->prefabCiko1Path() : std::string(Manager::ToyMine1());
    return obstacleChange(ITEM_TYPE::MINE_1_LAYER, MarkerColor::ChangedToyMine, std::move(path), TARGET_TYPE::TOYMINE);
}

platform::Routine Item::StartChangeToBallItem() {
    static constexpr std::array<Path, 6> looks = {&Manager::Rocket1, &Manager::Rocket2, &Manager::Rocket3,
                                                  &Manager::Rocket4, &Manager::Rocket5, &Manager::Rocket6};
    // One draw serves kind, colour and look, so they agree: a 3 gives rocketToyType(3), colour 3
    // and the Rocket3 sprite.
    const int c = drawColour();
    return obstacleChange(rocketToyType(c), c, pathOf(looks, c), TARGET_TYPE::ROCKET);
}

platform::Routine Item::StartChangeToLegItem() {
    const int c = drawColour();
    // The lego box of the level's skin.
    return obstacleChange(legoBoxType(c), c, itemTemplatePath(legoBoxType(c)), TARGET_TYPE::ROCK_CANDY);
}

// Passing NONE makes raiseGoal return at once, so this obstacle adds nothing to the goals.
platform::Routine Item::BADStartChangeToIceItem() {
    return obstacleChange(ITEM_TYPE::BADBREAKABLE, MarkerColor::ChangedBadBreakable,
                          std::string(Manager::BADBreakable()), TARGET_TYPE::NONE);
}

platform::Routine Item::BAD2StartChangeToIceItem() {
    return obstacleChange(ITEM_TYPE::BAD2BREAKABLE, MarkerColor::ChangedBad2Breakable,
                          std::string(Manager::BAD2Breakable()), TARGET_TYPE::NONE);
}

platform::Routine Item::BADStartChangeToCikoItem() {
    static constexpr std::array<Path, 3> looks = {&Manager::BADToyMine1, &Manager::BADToyMine2, &Manager::BADToyMine3};
    // Draws 1 to 3. A 2 gives the kind one above BADMINE_1_LAYER and the BADToyMine2 look, so the
    // three mine kinds must stay consecutive in the enum. The marker colour is the same for all
    // three.
    const int n = platform::gameplayRandom().range(1, 4);
    return obstacleChange(static_cast<ITEM_TYPE>(toInt(ITEM_TYPE::BADMINE_1_LAYER) + n - 1),
                          MarkerColor::ChangedBadToyMine, std::string(looks[static_cast<size_t>(n - 1)]()),
                          TARGET_TYPE::NONE);
}

platform::Routine Item::BADStartChangeToBallItem() {
    static constexpr std::array<Path, 6> looks = {&Manager::BADRocket1, &Manager::BADRocket2, &Manager::BADRocket3,
                                                  &Manager::BADRocket4, &Manager::BADRocket5, &Manager::BADRocket6};
    const int c = drawColour();
    return obstacleChange(badRocketToyType(c), c, pathOf(looks, c), TARGET_TYPE::NONE);
}

platform::Routine Item::BADStartChangeToLegItem() {
    static constexpr std::array<Path, 6> looks = {&Manager::BADLegoBox1, &Manager::BADLegoBox2, &Manager::BADLegoBox3,
                                                  &Manager::BADLegoBox4, &Manager::BADLegoBox5, &Manager::BADLegoBox6};
    const int c = drawColour();
    return obstacleChange(badLegoBoxType(c), c, pathOf(looks, c), TARGET_TYPE::NONE);
}

platform::Routine Item::BAD2StartChangeToLegItem() {
    static constexpr std::array<Path, 6> looks = {&Manager::BAD2LegoBox1, &Manager::BAD2LegoBox2,
                                                  &Manager::BAD2LegoBox3, &Manager::BAD2LegoBox4,
                                                  &Manager::BAD2LegoBox5, &Manager::BAD2LegoBox6};
    const int c = drawColour();
    return obstacleChange(bad2LegoBoxType(c), c, pathOf(looks, c), TARGET_TYPE::NONE);
}

// These void forms hand the routine to startRoutine under the routine's own name. They are the
// ones registerItemActions lists, so they can be called by name.
void Item::ChangeToIceItem() { startRoutine(StartChangeToIceItem(), "StartChangeToIceItem"); }
void Item::ChangeToCikoItem() { startRoutine(StartChangeToCikoItem(), "StartChangeToCikoItem"); }
void Item::ChangeToBallItem() { startRoutine(StartChangeToBallItem(), "StartChangeToBallItem"); }
void Item::ChangeToLegItem() { startRoutine(StartChangeToLegItem(), "StartChangeToLegItem"); }
void Item::BADChangeToIceItem() { startRoutine(BADStartChangeToIceItem(), "BADStartChangeToIceItem"); }
void Item::BAD2ChangeToIceItem() { startRoutine(BAD2StartChangeToIceItem(), "BAD2StartChangeToIceItem"); }
void Item::BADChangeToCikoItem() { startRoutine(BADStartChangeToCikoItem(), "BADStartChangeToCikoItem"); }
void Item::BADChangeToBallItem() { startRoutine(BADStartChangeToBallItem(), "BADStartChangeToBallItem"); }
void Item::BADChangeToLegItem() { startRoutine(BADStartChangeToLegItem(), "BADStartChangeToLegItem"); }
void Item::BAD2ChangeToLegItem() { startRoutine(BAD2StartChangeToLegItem(), "BAD2StartChangeToLegItem"); }

}  // namespace tussle
