#pragma once
// Sprites drawn in the world, and the sorting layers that order them.
//
// Draw order of world sprites, first drawn first (later ones cover earlier
// ones): by sorting layer (its place in SortingLayers), then by sortingOrder,
// then by creation order of the SpriteRenderer. Depth (z) plays no part.
//
// Size: a sprite covers its art's pixel size / pixelsPerUnit world units (or
// `size` when both of its components are above 0), times the object's lossy
// scale and the renderer's drawScale; the pivot (fractions of the sprite, (0, 0) = bottom-left) sits on the
// object's world position. Negative scales mirror like the flips do.
//
// A SpriteRenderer whose object lies under a UI Canvas is drawn with that
// canvas instead, in its hierarchy order, one canvas unit per art pixel times
// its scale inside the canvas (pixelsPerUnit and `size` still apply, with
// pixelsPerUnit 100 meaning native art size).
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/render/live_list.hpp"

namespace platform {

// The render layer of UI objects. World sprites on an object of this layer,
// or under one, are drawn after every other world sprite (still before the
// canvases), so a screen-wide dim can sit between the two.
inline constexpr int kUiRenderLayer = 5;

class SortingLayers {
public:
    // Bottom first. "Default" is put first when the list lacks it.
    static void set(std::vector<std::string> names);
    static const std::vector<std::string>& names();
    // The layer's place; unknown names sort as "Default" (logged once per name).
    static int indexOf(const std::string& name);
};

class SpriteRenderer : public Component {
public:
    std::string sprite;            // art name, e.g. "pieces/blue"; empty draws nothing
    Color color = Color::white();  // tint and alpha
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false, flipY = false;
    float pixelsPerUnit = 100;
    Vec2 size{0, 0};  // world size override; 0 = from the art
    Vec2 pivot{0.5f, 0.5f};
    // 1: shown only inside the sprite masks that cover this renderer's
    // sorting layer (see SpriteMask); 0: drawn everywhere.
    int maskInteraction = 0;
    // The drawn picture's own scale on top of the object's: animations pulse
    // a sprite with it without fighting the tweens that scale the object.
    // Negative values mirror.
    Vec2 drawScale{1, 1};

    void setAlpha(float a) { color.a = a; }
    void setDrawScaleX(float x) { drawScale.x = x; }
    void setDrawScaleY(float y) { drawScale.y = y; }
    void setSprite(std::string name) { sprite = std::move(name); }

    void onEnable() final { LiveList<SpriteRenderer>::join(*this, live_); }
    void onDisable() final { LiveList<SpriteRenderer>::leave(*this, live_); }

private:
    LiveSlot live_;
};

// A window of `size` world units, axis-aligned and centred on its object.
// Sprites with maskInteraction 1 on a sorting layer from backSortingLayerName
// to frontSortingLayerName show only inside the union of the active masks
// for their layer (a board shows its pieces only inside its cells, so the
// pieces coming in from above appear at its top edge). Where no mask covers
// a layer, its sprites are drawn whole. The window is the mask's screen
// bounding box, so a turned camera never cuts what lies inside it.
class SpriteMask : public Component {
public:
    Vec2 size{1, 1};
    std::string backSortingLayerName = "Default";
    std::string frontSortingLayerName = "UI";

    void onEnable() final { LiveList<SpriteMask>::join(*this, live_); }
    void onDisable() final { LiveList<SpriteMask>::leave(*this, live_); }

private:
    LiveSlot live_;
};

}  // namespace platform
