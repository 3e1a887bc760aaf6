// UI, sprite and collider components as scene data: names, fields, enums by name and bound calls.
#include <gtest/gtest.h>

#include "platform/core/scene_data.hpp"
#include "platform/input/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/scene_fixture.hpp"
#include "platform/ui/slider.hpp"

using namespace platform;

namespace {

using UiDataTest = testsupport::SceneTest;

// Most objects here are looked up by name, but the bound call's "#bar" goes by the object's id,
// which is why Bar carries both. Volume asks for 140 with a maximum of 100 to exercise clamping
// while loading.
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "components": [ { "type": "Camera", "orthographicSize": 8, "backgroundColor": "#102030" } ] },
  { "name": "Piece", "position": [1, 2, 0], "components": [
      { "type": "SpriteRenderer", "sprite": "pieces/blue", "sortingLayerName": "Item", "sortingOrder": 4, "pivot": [0.5, 0] },
      { "type": "CircleCollider2D", "radius": 0.45, "offset": [0, 0.1] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas", "matchWidthOrHeight": 1, "sortingOrder": 2 } ], "children": [
    { "name": "Bar", "id": "bar", "components": [
        { "type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 40] },
        { "type": "Image", "fillMethod": "Radial360", "fillAmount": 0.5, "fillOrigin": 1, "raycastTarget": false } ] },
    { "name": "Play", "position": [0, -200, 0], "components": [
        { "type": "UIRect", "sizeDelta": [300, 120] },
        { "type": "Image", "sprite": "ui/button", "color": [1, 0.4, 0.4, 1] },
        { "type": "Button", "onClick": [ { "target": "#bar", "method": "SetFillAmount", "arg": 1.0 } ] } ],
      "children": [
        { "name": "Caption", "components": [
            { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Text", "text": "Play 3", "fontSize": 48, "alignment": "Left", "verticalAlignment": "Top", "bold": true } ] } ] },
    { "name": "Volume", "components": [
        { "type": "UIRect", "sizeDelta": [400, 40] },
        { "type": "Slider", "maxValue": 100, "value": 140, "wholeNumbers": true, "direction": "BottomToTop" } ] },
    { "name": "Name", "components": [
        { "type": "UIRect" },
        { "type": "InputField", "text": "Player", "characterLimit": 12 },
        { "type": "RichText", "text": "<b>raw</b>" } ] } ] } ] })";

TEST_F(UiDataTest, SceneDataFillsTheComponents) {
    LogCapture log;
    // An assertion rather than an expectation, because the lines below use the results of find and
    // getComponent without null checks.
    ASSERT_TRUE(buildSceneFromText(w, kScene, "Test"));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    auto* cam = w.find("Main Camera")->getComponent<Camera>();
    EXPECT_EQ(cam->orthographicSize, 8);
    EXPECT_EQ(Camera::main(), cam);
    auto* piece = w.find("Piece");
    EXPECT_EQ(piece->getComponent<SpriteRenderer>()->sortingOrder, 4);
    EXPECT_EQ(piece->getComponent<SpriteRenderer>()->pivot, (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(piece->getComponent<CircleCollider2D>()->offset.y, 0.1f);

    auto* bar = w.find("Bar")->getComponent<Image>();
    EXPECT_EQ(bar->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(bar->fillOrigin, 1);
    // Asking for the base class Label finds the component that the data calls "Text"; the cast on
    // the next line then pins down the concrete class.
    auto* caption = w.find("Caption")->getComponent<Label>();
    EXPECT_NE(dynamic_cast<LegacyText*>(caption), nullptr);
    EXPECT_EQ(caption->alignment, TextAlign::Left);
    EXPECT_EQ(caption->verticalAlignment, TextVAlign::Top);
    auto* slider = w.find("Volume")->getComponent<Slider>();
    // The data's 140 is held to maxValue, so the slider reads 100.
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(slider->direction, SliderDirection::BottomToTop);
    EXPECT_EQ(w.find("Name")->getComponent<InputField>()->text(), "Player");
    // The tags stay in the stored text; loading does not strip or interpret them.
    EXPECT_EQ(w.find("Name")->getComponent<RichText>()->text, "<b>raw</b>");

    // Named methods, as tweens, animations and bindings call them.
    EXPECT_TRUE(w.find("Caption")->sendMessage("SetText", std::string("Play 4")));
    EXPECT_EQ(caption->text, "Play 4");
    EXPECT_TRUE(piece->sendMessage("SetAlpha", 0.25f));
    EXPECT_FLOAT_EQ(piece->getComponent<SpriteRenderer>()->color.a, 0.25f);
    EXPECT_TRUE(w.find("Volume")->sendMessage("SetValue", 42.4f));
    // The message carried 42.4, and wholeNumbers from the scene data rounds it to 42.
    EXPECT_EQ(slider->value(), 42);

    // The bound click reaches the bar; the play button sits 200 below the middle.
    frame(RawInputBuilder().down(540, 1160).up(540, 1160));
    // The bar loaded at 0.5, so 1 can only come from the click's argument. Canvas y points up and
    // screen y points down, so the button at canvas y -200 is pressed at screen y 960 + 200 =
    // 1160.
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
}

TEST_F(UiDataTest, BadValuesAreReportedAndLeaveDefaults) {
    LogCapture log;
    // The build still returns true: a bad field value is logged and skipped, and the rest of the
    // scene loads. The two mistakes differ in kind, an unknown enum name and a number where a name
    // belongs.
    ASSERT_TRUE(buildSceneFromText(w, R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Bar", "components": [ { "type": "Image", "fillMethod": "Sideways" },
                                                       { "type": "Text", "alignment": 7 } ] } ] } ] })",
                                   "Bad"));
    // The message starts with the scene name passed to the build, then gives the type as the data
    // spells it and the field.
    EXPECT_TRUE(log.contains("Bad: bad value for Image.fillMethod"));
    EXPECT_TRUE(log.contains("Bad: bad value for Text.alignment"));
    EXPECT_EQ(w.find("Bar")->getComponent<Image>()->fillMethod, FillMethod::None);
    EXPECT_EQ(w.find("Bar")->getComponent<Label>()->alignment, TextAlign::Center);
}

}  // namespace
