// Pointer and typing delivery to the UI: clicks, drags, the hit test and the widgets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/button.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/scene_fixture.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/slider.hpp"

using namespace platform;

namespace {

// Records the drag events it takes.
class DragProbe : public Component, public PointerHandler {
public:
    // Turning down presses while taking drags makes the dispatcher choose the receiver of each
    // separately: a button inside the probe can get the press and the probe the drag.
    bool handlesPress() const override { return false; }
    bool handlesDrag() const override { return true; }
    void onBeginDrag(const PointerEventData&) override { ++begins; }
    // Adding up the deltas gives the whole distance dragged, however many move events it was split
    // into.
    void onDrag(const PointerEventData& e) override { moved = moved + e.delta; }
    void onEndDrag(const PointerEventData&) override { ++ends; }
    int begins = 0, ends = 0;
    Vec2 moved;
};

class UiEventsTest : public testsupport::SceneTest {
protected:
    // The base set-up comes first: it makes the world current and sets the screen size, and the
    // canvas is then created in that world.
    void SetUp() override {
        SceneTest::SetUp();
        root = &canvas()->gameObject();
    }
    // A 200 x 100 button centred at a canvas point (screen = 540 + x, 960 - y); counts its clicks.
    Button* button(const std::string& name, Vec2 at = {}, GameObject* parent = nullptr) {
        auto* o = box(parent ? parent : root, name, {200, 100}, at);
        // The image is what the hit test finds; with its raycastTarget off, a press passes through
        // to whatever lies below.
        o->addComponent<Image>();
        auto* b = o->addComponent<Button>();
        // The name is captured by value because the listener runs long after this function has
        // returned.
        b->addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    GameObject* root = nullptr;
    std::vector<std::string> clicks;
};

using B = RawInputBuilder;

TEST_F(UiEventsTest, ClickNeedsPressAndReleaseOnTheButtonWithoutADrag) {
    struct Frame {
        RawInput raw;
        bool ui = true;
    };
    // The press turns into a drag beyond 10 pixels. The wobble moves 6 and 4, about 7.2 in all,
    // and the two edge cases move 8, so those test the button's bounds and not the drag rule. The
    // dragged case goes 30 away, and coming back does not restore the click.
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        bool clicked;
        bool interactable = true, groupInteractable = true;
    } cases[] = {
        {"press, then release", {{B().down(540, 960)}, {B().up(540, 960)}}, true},
        {"press and release in one frame", {{B().down(540, 960).up(540, 960)}}, true},
        {"a wobble under the threshold", {{B().down(540, 960)}, {B().move(546, 964)}, {B().up(546, 964)}}, true},
        {"dragged away and back",
         {{B().down(540, 960)}, {B().move(570, 960)}, {B().move(540, 960).up(540, 960)}},
         false},
        // Both within the threshold, across the right edge at x = 640.
        {"released just outside", {{B().down(635, 960)}, {B().up(643, 960)}}, false},
        {"pressed just outside", {{B().down(645, 960)}, {B().up(637, 960)}}, false},
        {"not interactable", {{B().down(540, 960)}, {B().up(540, 960)}}, false, false},
        {"group not interactable", {{B().down(540, 960)}, {B().up(540, 960)}}, false, true, false},
        {"UI input off", {{B().down(540, 960), false}, {B().up(540, 960), false}}, false},
        {"UI input off during the press", {{B().down(540, 960)}, {B(), false}, {B().up(540, 960)}}, false},
    };
    for (const Case& c : cases) {
        auto* group = box(root, "Group", {1080, 1920});
        // The flag sits on the parent, so the case with a blocked group shows that a button also
        // obeys the groups above it.
        group->addComponent<CanvasGroup>()->interactable = c.groupInteractable;
        Button* b = button("Play", {}, group);
        b->interactable = c.interactable;
        // The list belongs to the fixture and would otherwise carry clicks over from the case
        // before.
        clicks.clear();
        for (const Frame& f : c.frames) {
            // Set before every frame, because a case may switch UI input off halfway through a
            // press.
            input.uiEnabled = f.ui;
            frame(f.raw);
        }
        input.uiEnabled = true;
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u) << c.what;
        // The pressed state must end with the pointer even when no click came of it, as when UI
        // input goes off during the press.
        EXPECT_FALSE(b->isPressed()) << c.what;
        // Removed at once, so the next case starts with a single button in the middle of the
        // screen.
        w.destroyImmediate(group);
    }
}

TEST_F(UiEventsTest, DataBoundClickCallsTheTarget) {
    Button* b = button("Play");
    // Placed 500 above the middle, out of the way of the click, so the bar changes only through
    // the bound call.
    auto* target = box(root, "Bar", {10, 10}, {0, 500});
    auto* bar = target->addComponent<Image>();
    BoundCall call;
    call.target = target;
    call.method = "SetFillAmount";
    call.arg = 0.25f;
    b->onClick.calls.push_back(call);
    frame(B().down(540, 960).up(540, 960));
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    // The data-bound call and the listener added in code both run for the same click.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiEventsTest, HitTestTakesTheTopmostTarget) {
    // The main canvas is created first but sorts above Low's 3, so order of creation and sorting
    // order disagree on purpose.
    root->getComponent<Canvas>()->sortingOrder = 5;
    Button* a = button("A");                                                // x 440..640
    Button* b = button("B", {50, 0});                                       // later sibling, x 490..690
    Canvas* low = canvas("Low", 3);                                         // created later, but sorted below
    auto* cover = box(&low->gameObject(), "Cover", {100, 100}, {-100, 0});  // x 390..490
    cover->addComponent<Image>();
    auto top = [&](Vec2 p) {
        // Hits come back topmost first, so the front one is what a press would meet.
        auto hits = raycastUi(w, p, kW, kH);
        return hits.empty() ? std::string("none") : hits.front()->name();
    };
    EXPECT_EQ(top({560, 960}), "B");
    // x 460 lies in both A and Cover; A wins because its canvas has the higher sorting order.
    EXPECT_EQ(top({460, 960}), "A");
    // A starts at x 440, so only Cover is here.
    EXPECT_EQ(top({400, 960}), "Cover");
    EXPECT_EQ(top({540, 700}), "none");
    EXPECT_EQ(raycastUi(w, {560, 960}, kW, kH).size(), 2u);  // B over A

    b->getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(top({560, 960}), "A");
    // Restored so that the next check depends on the CanvasGroup alone.
    b->getComponent<Image>()->raycastTarget = true;
    b->gameObject().addComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(top({560, 960}), "A");

    // A hit on a label inside A still clicks A.
    w.destroyImmediate(&b->gameObject());
    auto* caption = box(&a->gameObject(), "Caption", {100, 40});
    // The label now becomes the topmost hit. It takes no clicks itself, so the press has to find
    // its way up to the button that is its parent.
    caption->addComponent<LegacyText>()->raycastTarget = true;
    frame(B().down(530, 960).up(530, 960));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(UiEventsTest, PointerOverUiIsMarkedEvenWithUiInputOff) {
    button("Play");
    frame(B().down(540, 960));
    EXPECT_TRUE(input.pointerOverUi());
    frame(B().up(540, 960));
    // The frame of the release still counts as over the UI, so game code can tell that this
    // release belonged to it.
    EXPECT_TRUE(input.pointerOverUi());
    frame(B());
    EXPECT_FALSE(input.pointerOverUi());  // no pointer
    input.uiEnabled = false;
    frame(B().down(100, 100));
    EXPECT_FALSE(input.pointerOverUi());
    frame(B().move(540, 960));
    // The mark follows where the pointer is now, not where the press began, and it needs no UI
    // input to be enabled.
    EXPECT_TRUE(input.pointerOverUi());
}

TEST_F(UiEventsTest, DragsGoToTheNearestDragHandlerAndCancelTheClick) {
    auto* area = box(root, "Area", {600, 600});
    // The probe sits on the parent of the button that is pressed, so the drag must travel up from
    // the button to reach it.
    auto* probe = area->addComponent<DragProbe>();
    button("Inner", {}, area);
    frame(B().down(540, 960));
    frame(B().move(540, 950));  // exactly at the threshold: still a press
    EXPECT_EQ(probe->begins, 0);
    // Two moves in one frame: the first takes the pointer 30 from the press and starts the drag,
    // the second adds 20 sideways.
    frame(B().move(540, 930).move(560, 930));
    frame(B().up(560, 920));
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->ends, 1);
    // Measured from (540, 950), the last point before the drag, to the release at (560, 920). The
    // first 10 pixels are left out, and the y is negative because screen y points down.
    EXPECT_EQ(probe->moved, (Vec2{20, -30}));  // what came after the press turned into a drag
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, SliderClampsRoundsAndNotifies) {
    auto* o = box(root, "Slider", {400, 40});
    auto* s = o->addComponent<Slider>();
    s->maxValue = 10;
    std::vector<float> seen;
    s->addListener([&](float v) { seen.push_back(v); });
    // The cases share one slider, so each starts from the value the one before it left; the order
    // matters for the list of notifications below.
    struct Case {
        float set;
        bool whole;
        float want;
    } cases[] = {{15, false, 10}, {-3, false, 0},  {4.4f, false, 4.4f},
                 {4.4f, true, 4}, {4.6f, true, 5}, {std::numeric_limits<float>::quiet_NaN(), false, 0}};
    for (const Case& c : cases) {
        // Set before the value, since rounding depends on it.
        s->wholeNumbers = c.whole;
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.want) << c.set;
    }
    // Switching to whole numbers already read 4.4 as 4, so setting 4.4 changed nothing.
    EXPECT_EQ(seen, (std::vector<float>{10, 0, 4.4f, 5, 0}));
    s->setValue(0);
    EXPECT_EQ(seen.size(), 5u);  // no change, no call
    s->setValue(8);
    s->maxValue = 6;
    // No setValue came in between: the stored 8 is held to the new maximum when it is read.
    EXPECT_FLOAT_EQ(s->value(), 6);  // new limits hold at once
}

TEST_F(UiEventsTest, SliderFillFollowsAndDraggingSetsTheValue) {
    auto* o = box(root, "Slider", {400, 40});  // screen x 340..740
    auto* s = o->addComponent<Slider>();
    s->maxValue = 10;
    auto* fillObj = rect(o, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto* fill = fillObj->addComponent<Image>();
    fill->fillMethod = FillMethod::Horizontal;
    // Anchored to the slider's left edge at full height and 20 wide; the slider moves it by
    // changing its anchors, not its position.
    auto* handle = rect(o, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {20, 0});
    s->fillRect = fillObj;
    s->handleRect = handle;
    auto* readout = box(root, "Readout", {10, 10}, {0, 400});
    auto* mirror = readout->addComponent<Image>();
    BoundCall call;
    call.target = readout;
    call.method = "SetFillAmount";
    s->onValueChanged.calls.push_back(call);  // no argument: gets the value

    frame(B().down(440, 960));
    // The press alone sets the value, with no drag needed: (440 - 340) / 400 = 0.25 of the width,
    // times 10.
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(handle->getComponent<UIRect>()->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(mirror->fillAmount, 1);  // 2.5 clamped by the image
    frame(B().move(900, 960));
    // x 900 is past the right end at 740, so the value stops at the maximum.
    EXPECT_FLOAT_EQ(s->value(), 10);
    frame(B().up(640, 960));
    // The position of the release counts too: (640 - 340) / 400 = 0.75.
    EXPECT_FLOAT_EQ(s->value(), 7.5f);

    // Without a fill method the fill's anchors stretch to the value.
    fill->fillMethod = FillMethod::None;
    s->setValue(4);
    // 4 of 10 puts the right anchor at 0.4, and setValue updates it without waiting for a frame.
    EXPECT_FLOAT_EQ(fillObj->getComponent<UIRect>()->anchorMax.x, 0.4f);
    s->interactable = false;
    frame(B().down(340, 960).up(340, 960));
    // A press at the left end would have set 0.
    EXPECT_FLOAT_EQ(s->value(), 4);
}

class ScrollTest : public UiEventsTest {
protected:
    void SetUp() override {
        UiEventsTest::SetUp();
        auto* view = box(root, "View", {400, 400});  // screen 340..740 x 760..1160
        sv = view->addComponent<ScrollView>();
        view->addComponent<Image>();
        // 1000 high, its top on the view's top: 600 hidden below.
        content = rect(view, "Content", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 1000});
        sv->content = content;
    }
    // The content hangs by its top edge from the view's top, so this is the distance scrolled: 0
    // at the top and 1000 - 400 = 600 at the bottom.
    float contentY() const { return content->transform().localPosition().y; }
    ScrollView* sv = nullptr;
    GameObject* content = nullptr;
};

TEST_F(ScrollTest, NormalizedPositionMovesTheContentWithinItsRange) {
    EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);  // at the top
    // Position 1 is the top and 0 the bottom, so y = (1 - set) * 600; 0.25 gives 450. Values
    // outside 0 to 1 are clamped.
    struct Case {
        float set, y, reads;
    } cases[] = {{0, 600, 0}, {0.5f, 300, 0.5f}, {1, 0, 1}, {2, 0, 1}, {-1, 600, 0}, {0.25f, 450, 0.25f}};
    for (const Case& c : cases) {
        sv->setVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(contentY(), c.y, 1e-3f) << c.set;
        EXPECT_NEAR(sv->verticalNormalizedPosition(), c.reads, 1e-4f) << c.set;
    }
    // The content is as wide as the view: nothing to scroll sideways.
    sv->setHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(sv->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, DraggingScrollsClampedAndButtonsInsideDoNotClick) {
    button("Row", {0, 400}, content);  // 100 below the content's top: screen y 860
    // Without a glide the content stays where the drag left it, so the exact positions below hold.
    sv->inertia = false;
    frame(B().down(540, 960));
    frame(B().move(540, 940));  // 20 up: the drag begins
    EXPECT_NEAR(contentY(), 20, 1e-3f);
    frame(B().move(600, 840));  // sideways movement is ignored
    // The pointer went up another 100, from 940 to 840, on top of the first 20.
    EXPECT_NEAR(contentY(), 120, 1e-3f);
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, 0);
    frame(B().move(600, -2000));
    EXPECT_NEAR(contentY(), 600, 1e-3f);  // bottom reached
    frame(B().move(600, 3000).up(600, 3000));
    EXPECT_NEAR(contentY(), 0, 1e-3f);  // and back to the top
    EXPECT_TRUE(clicks.empty());
    // A plain tap on the row still clicks it.
    frame(B().down(540, 860).up(540, 860));
    // The row is back at screen y 860 only because the drag above ended at the top.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ScrollTest, InertiaGlidesOnSlowsDownAndStopsAtTheEdge) {
    w.beginFrame(0.02);  // drags and glides read the frame time
    frame(B().down(540, 960));
    frame(B().move(540, 940));
    frame(B().move(540, 920));
    frame(B().up(540, 920));
    float released = contentY();
    float speed = sv->velocity().y;
    ASSERT_GT(speed, 0);
    // The fixture's frame() runs input and UI events but not component updates, so the test
    // advances the glide by hand.
    sv->update();
    EXPECT_GT(contentY(), released);
    EXPECT_LT(sv->velocity().y, speed);
    // The step limit keeps a glide that never ends from hanging the test; the check after it then
    // fails.
    for (int i = 0; i < 2000 && sv->velocity().y != 0; ++i) sv->update();
    // Exactly zero, so the speed has to be cut off at some point and not just shrink forever.
    EXPECT_EQ(sv->velocity().y, 0);
    EXPECT_LE(contentY(), 600 + 1e-3f);
}

class FieldTest : public UiEventsTest {
protected:
    void SetUp() override {
        UiEventsTest::SetUp();
        auto* o = box(root, "Name", {400, 80}, {0, 300});  // centred at screen (540, 660)
        o->addComponent<Image>();
        field = o->addComponent<InputField>();
        label = box(o, "Text", {400, 80})->addComponent<LegacyText>();
        hint = box(o, "Placeholder", {400, 80});
        // The field refers to its label and placeholder as objects, not as components.
        field->textLabel = &label->gameObject();
        field->placeholder = hint;
        field->addEndEditListener([this](const std::string& t) { ended.push_back(t); });
    }
    void tap(Vec2 p) { frame(B().down(p.x, p.y).up(p.x, p.y)); }
    InputField* field = nullptr;
    Label* label = nullptr;
    GameObject* hint = nullptr;
    std::vector<std::string> ended;
};

TEST_F(FieldTest, TypingIsPlainTextWithinTheLimit) {
    field->characterLimit = 3;
    frame(B().text("ignored"));
    EXPECT_EQ(field->text(), "");  // not focused yet
    tap({540, 660});
    ASSERT_TRUE(field->isFocused());
    // The steps build on each other. The limit counts characters, not bytes, and a backspace
    // removes both bytes of the accented letter. In the fourth step the tab is dropped, "<" and
    // "b" fill the three places, and ">" no longer fits.
    struct Step {
        RawInput raw;
        const char* text;
    } steps[] = {
        {B().text("h\xC3\xA9llo"), "h\xC3\xA9l"},  // three characters, four bytes
        {B().backspace(), "h\xC3\xA9"},
        {B().backspace(), "h"},
        {B().text("\t<b>\n"), "h<b"},  // control characters dropped, markup kept as text
        {B().text("z"), "h<b"},
    };
    for (const Step& s : steps) {
        frame(s.raw);
        EXPECT_EQ(field->text(), s.text);
        EXPECT_EQ(label->text, s.text);
    }
    EXPECT_FALSE(hint->activeSelf());
    input.uiEnabled = false;
    frame(B().backspace());
    // Switching UI input off drops the key but not the focus: the backspace further down works
    // without another tap.
    EXPECT_EQ(field->text(), "h<b");
    input.uiEnabled = true;
    frame(B().backspace().backspace().backspace());  // one backspace per frame at most
    EXPECT_EQ(field->text(), "h<");
}

TEST_F(FieldTest, EnterOrAPressElsewhereEndsTheEdit) {
    auto* mirrorObj = box(root, "Mirror", {10, 10}, {0, -500});
    auto* mirror = mirrorObj->addComponent<LegacyText>();
    BoundCall call;
    call.target = mirrorObj;
    call.method = "SetText";
    // No argument is set, so the call receives the new text.
    field->onValueChanged.calls.push_back(call);

    tap({540, 660});
    frame(B().text("Ada").enter());
    EXPECT_FALSE(field->isFocused());
    // Text and enter arrive in the same frame; the text is applied before the edit ends.
    EXPECT_EQ(ended, (std::vector<std::string>{"Ada"}));
    EXPECT_EQ(mirror->text, "Ada");

    tap({540, 660});
    frame(B().text("m"));
    tap({540, 1500});  // elsewhere
    EXPECT_FALSE(field->isFocused());
    // Focusing again keeps the old text and typing goes on at its end, so "m" makes "Adam".
    EXPECT_EQ(ended, (std::vector<std::string>{"Ada", "Adam"}));
    frame(B().text("x"));
    EXPECT_EQ(field->text(), "Adam");

    field->setText("");
    // The placeholder follows the text and comes back even though the field is not focused.
    EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
