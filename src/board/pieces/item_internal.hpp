#pragma once
// Helpers shared by the piece's and the cell's source files (not for other
// callers).
#include <string_view>

#include "platform/core/math.hpp"
#include "shell/manager.hpp"

namespace platform {
class GameObject;
}

namespace tussle::item_detail {

// The running Manager's tuning, or the shipped defaults while none exists
// (tools and tests that build a board without the start-up scene).
const Manager& tuning();

// The preference statistics of the blasts: written at once and saved with
// the preferences at the end of the frame, so a burst of blasts in one frame
// costs one write of the file and loses nothing.
void recordBlastStatistic(std::string_view key, std::string_view achievement);

// The next pooled copy of an effect template at `position`; none when the
// scene has no effect pool or the template is missing (only the visual is
// lost).
platform::GameObject* spawnPooledEffect(std::string_view path, platform::Vec3 position);
// The next pooled copy hung on `piece` at its very place, so it follows the
// piece and goes with it, at `scale` of the piece's size on every axis.
platform::GameObject* attachPooledEffect(std::string_view path, platform::GameObject* piece, float scale);

// The burst effect of colour 1..6 (blue, green, orange, purple, red,
// yellow); empty for any other colour.
std::string_view colorEffectPath(int colour);

// Copies the sprite of the template at `path` onto `target`'s renderer (its
// own or, failing that, the first one below it). False when either is missing.
bool copyTemplateSprite(std::string_view path, platform::GameObject* target);

}  // namespace tussle::item_detail
