#pragma once
// What UI objects show: images and text labels. Each draws inside its
// object's UIRect (see canvas.hpp) in hierarchy order.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/world.hpp"
#include "platform/render/draw_list.hpp"

namespace platform {

class Image : public Component {
public:
    std::string sprite;            // art name; empty = a plain rectangle of `color`
    Color color = Color::white();  // tint and alpha
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;         // 0..1 of the fill method
    int fillOrigin = 0;           // 0: from the left / bottom / clockwise; 1: from the other end
    bool preserveAspect = false;  // fit the art inside the rect about the pivot
    bool raycastTarget = true;    // takes and blocks the pointer

    void setFillAmount(float v) { fillAmount = clamp01(v); }
    void setAlpha(float a) { color.a = a; }
    void setSprite(std::string name) { sprite = std::move(name); }
};

// A text label with one whole-text property. Text from players or the
// network is shown as it is: no markup is ever interpreted, by either kind.
class Label : public Component {
public:
    std::string text;
    float fontSize = 36;  // canvas units
    Color color = Color::black();
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    bool bold = false;
    bool wrap = true;
    Color outlineColor = Color::clear();  // alpha 0 = no outline
    bool raycastTarget = false;           // labels let the pointer through unless asked

    void setText(std::string t) { text = std::move(t); }
    void setAlpha(float a) { color.a = a; }
};

// The plain label kind ("Text" in data).
class LegacyText : public Label {};
// The styled label kind ("RichText" in data); it draws plain text too.
class RichText : public Label {};

// Data may name these by number or by name ("Horizontal", "Left", "Top", ...).
bool readField(const nlohmann::json& j, FillMethod& out, const LoadContext&);
bool readField(const nlohmann::json& j, TextAlign& out, const LoadContext&);
bool readField(const nlohmann::json& j, TextVAlign& out, const LoadContext&);

}  // namespace platform
