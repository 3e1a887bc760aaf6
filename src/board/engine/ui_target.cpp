/*
 * Keeps the goal panel in step with the level and the board. SetupTargets() runs once from
 * start(), reads types, amounts and colours from StageLoader and passes each slot to setupSlot(),
 * which hides it or gives it an icon and a starting count. After that UpdateTargetAmount() reads
 * the live counters of itemGrid, not the level. The static helpers hold no panel state, so the
 * start popup can use the same rules without a panel.
 */
#include "board/engine/ui_target.hpp"

#include <array>
#include <charconv>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/stage_loader.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager.hpp"

namespace tussle {

UITarget* UITarget::instance = nullptr;

namespace {

using Path = std::string_view (*)();

void show(platform::GameObject* obj, bool on) {
    if (obj != nullptr) obj->setActive(on);
}

platform::Label* labelOf(platform::GameObject* obj) {
    return obj != nullptr ? obj->getComponent<platform::Label>() : nullptr;
}

int counterOf(int slot) {
    const itemGrid* g = itemGrid::instance;
    // Without a board the counter reads 0, which UpdateTargetAmount() handles like a finished
    // goal.
    if (g == nullptr) return 0;
    switch (slot) {
    case 1: return g->target1Left;
    case 2: return g->target2Left;
    case 3: return g->target3Left;
    case 4: return g->target4Left;
    // Stands for slot 5; UpdateTargetAmount() has already turned away numbers outside 1 to 5.
    default: return g->target5Left;
    }
}

}  // namespace

void UITarget::awake() {
    if (instance == nullptr) instance = this;
}

void UITarget::onDestroy() {
    if (instance == this) instance = nullptr;
}

void UITarget::start() { SetupTargets(); }

bool UITarget::Counts(TARGET_TYPE type) { return type != TARGET_TYPE::NONE && type != TARGET_TYPE::SCORE; }

// Narrower than Counts(): the three kinds excluded here are counted down but get no slot, and
// IconPath() has no case for them. A kind added to the panel needs both.
bool UITarget::Shows(TARGET_TYPE type) {
    return Counts(type) && type != TARGET_TYPE::BIGBOMB && type != TARGET_TYPE::MEDBOMB &&
           type != TARGET_TYPE::ROTOR_BREAKER;
}

// Used by the start popup. setupSlot() writes its own 0.75 for the same two kinds, so a change
// here has to be repeated there to keep both displays alike.
float UITarget::IconScale(TARGET_TYPE type) {
    if (type == TARGET_TYPE::WAFFLE || type == TARGET_TYPE::LOCK) return 0.75f;
    return 1;
}

TARGET_TYPE UITarget::SlotType(int slot) {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return TARGET_TYPE::NONE;
    switch (slot) {
    case 1: return level->target1Type;
    case 2: return level->target2Type;
    case 3: return level->target3Type;
    case 4: return level->target4Type;
    case 5: return level->target5Type;
    default: return TARGET_TYPE::NONE;
    }
}

// The colour matters only for ITEM and COLLECTIBLE; the other kinds ignore it. Kinds whose
// template depends on the level give an empty path when none is loaded, except WAFFLE, which falls
// back to its first skin.
std::string UITarget::IconPath(TARGET_TYPE type, int color) {
    static constexpr std::array<Path, 6> cookies = {&Manager::Item1, &Manager::Item2, &Manager::Item3,
                                                    &Manager::Item4, &Manager::Item5, &Manager::Item6};
    static constexpr std::array<Path, 3> waffles = {&Manager::Waffle1, &Manager::Waffle1a, &Manager::Waffle1b};
    const StageLoader* level = StageLoader::Get();
    switch (type) {
    case TARGET_TYPE::ITEM:
        // Colours count from 1, so colour 1 picks index 0 and colour 6 index 5. The range test
        // keeps 0 or 7 from indexing outside the array; they give an empty path.
        return color >= 1 && color <= 6 ? std::string(cookies[static_cast<size_t>(color - 1)]()) : std::string();
    case TARGET_TYPE::COLLECTIBLE: return itemTemplatePath(itemGrid::ColorToCollectible(color));
    case TARGET_TYPE::BREAKABLE: return level != nullptr ? level->prefabIcePath() : std::string();
    case TARGET_TYPE::TOYMINE: return level != nullptr ? level->prefabCiko1Path() : std::string();
    case TARGET_TYPE::ROCK_CANDY: return level != nullptr ? level->prefabLegoPath() : std::string();
    case TARGET_TYPE::WAFFLE: {
        // The 3 matches the size of the waffles array, which the result indexes directly; adding a
        // skin means changing both.
        const int skin = level != nullptr ? skinIndex(level->Stage, level->BubblesChangeLevels, 3) : 0;
        return std::string(waffles[static_cast<size_t>(skin)]());
    }
    case TARGET_TYPE::COLUMN_ROW_BREAKER: return std::string(Manager::ColumnRowBreaker());
    case TARGET_TYPE::BOMB_BREAKER: return std::string(Manager::GenericBombBreaker());
    case TARGET_TYPE::X_BREAKER: return std::string(Manager::GenericXBreaker());
    case TARGET_TYPE::LOCK: return std::string(Manager::Lock1());
    case TARGET_TYPE::COLORCONE: return std::string(Manager::ItemColorCone());
    case TARGET_TYPE::ROCKET: return std::string(Manager::RocketGeneric());
    case TARGET_TYPE::BAD_FRIEND: {
        const FriendsManager* friends = FriendsManager::instance;
        // The selected number becomes the end of the template name: 2 gives "Bad_Friend_Base_2",
        // and no manager gives "Bad_Friend_Base_0".
        const int n = friends != nullptr ? friends->SelectedBadFriendNum : 0;
        return "Prefabs/FRIENDS/GAMEPLAY/Bad_Friend_Base_" + std::to_string(n);
    }
    default: return {};
    }
}

// Like amount() and tick(), gives null for a number outside 1 to 5; show() and labelOf() accept
// null, so a slot may lack parts.
platform::GameObject* UITarget::icon(int slot) const {
    switch (slot) {
    case 1: return target1.get();
    case 2: return target2.get();
    case 3: return target3.get();
    case 4: return target4.get();
    case 5: return target5.get();
    default: return nullptr;
    }
}

platform::GameObject* UITarget::amount(int slot) const {
    switch (slot) {
    case 1: return target1Amount.get();
    case 2: return target2Amount.get();
    case 3: return target3Amount.get();
    case 4: return target4Amount.get();
    case 5: return target5Amount.get();
    default: return nullptr;
    }
}

platform::GameObject* UITarget::tick(int slot) const {
    switch (slot) {
    case 1: return target1Tick.get();
    case 2: return target2Tick.get();
    case 3: return target3Tick.get();
    case 4: return target4Tick.get();
    case 5: return target5Tick.get();
    default: return nullptr;
    }
}

void UITarget::SetupTargets() {
    if (setUp_) return;
    setUp_ = true;
    const StageLoader* level = StageLoader::Get();
    const int amounts[4] = {level ? level->target1Amount : 0, level ? level->target2Amount : 0,
                            level ? level->target3Amount : 0, level ? level->target4Amount : 0};
    const int colors[4] = {level ? level->target1Color : 0, level ? level->target2Color : 0,
                           level ? level->target3Color : 0, level ? level->target4Color : 0};
    for (int s = 1; s <= 4; ++s) setupSlot(s, SlotType(s), amounts[s - 1], colors[s - 1]);
    // Slot 5 takes only its type from the level. Its label starts at "0" and gets a real count
    // with the first UpdateTargetAmount(5).
    setupSlot(5, SlotType(5), 0, 0);
}

void UITarget::setupSlot(int slot, TARGET_TYPE type, int amountValue, int color) {
    platform::GameObject* iconObj = icon(slot);
    if (!Shows(type)) {
        // The whole slot group goes; without a group, its three parts.
        if (iconObj != nullptr && iconObj->parent() != nullptr) iconObj->parent()->setActive(false);
        // These also run when the group was hidden, so switching the group back on alone would not
        // bring its parts back.
        show(iconObj, false);
        show(amount(slot), false);
        show(tick(slot), false);
        return;
    }
    show(iconObj, true);
    // A BAD_FRIEND slot starts with its icon alone; its label is still written below, but stays
    // hidden.
    show(amount(slot), type != TARGET_TYPE::BAD_FRIEND);
    show(tick(slot), false);
    if (iconObj != nullptr) {
        const std::string sprite = templateSprite(IconPath(type, color));
        // With no sprite found, the icon keeps the one it already has.
        if (!sprite.empty())
            if (auto* image = iconObj->getComponent<platform::Image>()) image->setSprite(sprite);
        // Kinds in neither branch keep the scale the icon object came with.
        if (type == TARGET_TYPE::ITEM || type == TARGET_TYPE::BREAKABLE || type == TARGET_TYPE::COLLECTIBLE)
            iconObj->transform().setLocalScale({1, 1, 0});
        else if (type == TARGET_TYPE::WAFFLE || type == TARGET_TYPE::LOCK)
            iconObj->transform().setLocalScale({0.75f, 0.75f, 0});
    }
    if (platform::Label* label = labelOf(amount(slot))) label->setText(std::to_string(amountValue));
}

void UITarget::UpdateTargetAmount(int slot) {
    // Tests Counts(), not Shows(): a MEDBOMB goal passes here although setupSlot() has hidden its
    // slot.
    if (slot < 1 || slot > 5 || !Counts(SlotType(slot))) return;
    platform::Label* label = labelOf(amount(slot));
    const int left = counterOf(slot);
    std::string text = std::to_string(left);
    if (label != nullptr) label->setText(text);
    // The decision follows the number read back from the label. Starting from `left` matters
    // because from_chars leaves its output unchanged when the text does not begin with a number. A
    // counter of 3 is written as "3", read as 3 and stays a label; 0 or a negative count brings
    // the tick.
    int shownValue = left;
    const std::string& read = label != nullptr ? label->text : text;
    std::from_chars(read.data(), read.data() + read.size(), shownValue);
    if (shownValue <= 0) {
        show(amount(slot), false);
        show(tick(slot), true);
    }
}

void registerUITarget() {
    platform::registry()
        .add<UITarget>("UITarget")
        .field("target1", &UITarget::target1)
        .field("target1Amount", &UITarget::target1Amount)
        .field("target1Tick", &UITarget::target1Tick)
        .field("target2", &UITarget::target2)
        .field("target2Amount", &UITarget::target2Amount)
        .field("target2Tick", &UITarget::target2Tick)
        .field("target3", &UITarget::target3)
        .field("target3Amount", &UITarget::target3Amount)
        .field("target3Tick", &UITarget::target3Tick)
        .field("target4", &UITarget::target4)
        .field("target4Amount", &UITarget::target4Amount)
        .field("target4Tick", &UITarget::target4Tick)
        .field("goalnull", &UITarget::goalnull)
        .field("target5", &UITarget::target5)
        .field("target5Amount", &UITarget::target5Amount)
        .field("target5Tick", &UITarget::target5Tick)
        .method("UpdateTargetAmount", &UITarget::UpdateTargetAmount)
        .method("SetupTargets", &UITarget::SetupTargets);
}

}  // namespace tussle
