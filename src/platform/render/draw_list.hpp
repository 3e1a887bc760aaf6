#pragma once
// What the engine hands to a backend each frame: a flat, ordered list of
// things to draw in screen pixels (origin top-left, y down). Backends only
// draw; all sorting, layout and transforms happen in the engine, so the
// headless and window builds see exactly the same frame.
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

enum class DrawKind { Image, Rect, Text };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct DrawCmd {
    DrawKind kind = DrawKind::Image;
    // Destination rectangle in screen pixels, before rotation.
    float x = 0, y = 0, w = 0, h = 0;
    // Rotation in degrees, clockwise on screen, about the pivot (pixels from the rect's top-left).
    float rotation = 0;
    float pivotX = 0, pivotY = 0;
    bool flipX = false, flipY = false;
    Color color;        // tint and alpha (Rect: fill colour)
    std::string image;  // Image: art name, e.g. "pieces/blue" (assets/art/pieces/blue.svg or .png)
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1 for partial fills (progress bars, timers)
    // Horizontal fills from the left (from the right when fillFromEnd), Vertical from the
    // bottom (the top), Radial360 clockwise from the bottom (counter-clockwise); in the
    // art's own space, so flips mirror the fill with the art. Rects fill the same way.
    bool fillFromEnd = false;
    // Text: the rect is the text box.
    std::string text;     // UTF-8, drawn as plain text (never interpreted as markup)
    float fontSize = 24;  // pixels
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
    bool bold = false;
    Color outline = Color::clear();  // outline colour, alpha 0 = none
    // Clip rectangle in screen pixels; w <= 0 means none.
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;

    bool operator==(const DrawCmd&) const = default;
};

struct DrawList {
    int width = 540, height = 960;  // screen size in pixels this list was laid out for
    Color clearColor{0.12f, 0.14f, 0.22f, 1};
    std::vector<DrawCmd> cmds;  // painter's order: first drawn first
    void clear() { cmds.clear(); }

    // Equal lists draw the same picture (floats compare exactly).
    bool operator==(const DrawList&) const = default;
};

}  // namespace platform
