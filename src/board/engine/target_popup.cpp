/*
 * Fills in the level-start popup a single time. start() calls ShowGoals(), which takes the level
 * number, amounts and colours from the loaded StageLoader and borrows the goal panel's static
 * UITarget rules for the kind, icon and scale of a slot. One pass hides or dresses the slots and
 * collects the visible ones; a second pass then places those around x = 0, so it has to come after
 * the count is complete.
 */
#include "board/engine/target_popup.hpp"

#include <array>
#include <string>

#include "board/engine/node.hpp"
#include "board/engine/ui_target.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"
#include "services/language.hpp"

namespace tussle {

namespace {

platform::GameObject* child(platform::GameObject* slot, const char* name) {
    if (slot == nullptr) return nullptr;
    for (const platform::ObjectRef& c : slot->children())
        if (c && c->name() == name) return c.get();
    return nullptr;
}

void setText(platform::GameObject* obj, const std::string& text) {
    if (obj == nullptr) return;
    if (auto* label = obj->getComponent<platform::Label>()) label->setText(text);
}

}  // namespace

void TargetPopup::start() { ShowGoals(); }

void TargetPopup::ShowGoals() {
    if (done_) return;
    // Raised before the level is read, so a first call without a level still counts as the one
    // run: SlotType then gives NONE and the slots are hidden.
    done_ = true;
    const StageLoader* level = StageLoader::Get();
    if (level != nullptr) setText(LevelText.get(), Language::TranslateWordWith("Level ", std::to_string(level->Stage)));

    const std::array<platform::GameObject*, 4> slots = {Goal1.get(), Goal2.get(), Goal3.get(), Goal4.get()};
    const std::array<int, 4> amounts = {level ? level->target1Amount : 0, level ? level->target2Amount : 0,
                                        level ? level->target3Amount : 0, level ? level->target4Amount : 0};
    const std::array<int, 4> colors = {level ? level->target1Color : 0, level ? level->target2Color : 0,
                                       level ? level->target3Color : 0, level ? level->target4Color : 0};
    std::array<platform::GameObject*, 4> shown{};
    shown_ = 0;
    for (int s = 0; s < 4; ++s) {
        platform::GameObject* slot = slots[static_cast<size_t>(s)];
        if (slot == nullptr) continue;
        const TARGET_TYPE type = UITarget::SlotType(s + 1);
        // An empty name stands for two cases, a kind the panel does not show and a template that
        // yields no sprite; both hide the slot.
        const std::string sprite = UITarget::Shows(type) ? templateSprite(UITarget::IconPath(type, colors[s])) : "";
        if (sprite.empty()) {
            slot->setActive(false);
            continue;
        }
        slot->setActive(true);
        if (platform::GameObject* icon = child(slot, "Icon")) {
            if (auto* image = icon->getComponent<platform::Image>()) image->setSprite(sprite);
            const float k = UITarget::IconScale(type);
            icon->transform().setLocalScale({k, k, 1});
        }
        setText(child(slot, "Amount"), std::to_string(amounts[static_cast<size_t>(s)]));
        // Packs the visible slots without gaps: goals in slots 1 and 3 land at indexes 0 and 1.
        shown[static_cast<size_t>(shown_++)] = slot;
    }
    // Centred as a row.
    for (int k = 0; k < shown_; ++k) {
        platform::Transform& t = shown[static_cast<size_t>(k)]->transform();
        platform::Vec3 at = t.localPosition();
        // With the default spacing of 230, two goals sit at -115 and 115, three at -230, 0 and
        // 230. Dividing by 2.f keeps the half step for even counts.
        at.x = (static_cast<float>(k) - static_cast<float>(shown_ - 1) / 2.f) * spacing;
        t.setLocalPosition(at);
    }
}

void registerTargetPopup() {
    platform::registry()
        .add<TargetPopup>("TargetPopup")
        .field("LevelText", &TargetPopup::LevelText)
        .field("Goal1", &TargetPopup::Goal1)
        .field("Goal2", &TargetPopup::Goal2)
        .field("Goal3", &TargetPopup::Goal3)
        .field("Goal4", &TargetPopup::Goal4)
        .field("spacing", &TargetPopup::spacing)
        .method("ShowGoals", &TargetPopup::ShowGoals);
}

}  // namespace tussle
