// Canvas scaling and UIRect layout: anchors, pivots, sizes, nesting, and the screen helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.hpp"
#include "platform/ui/scene_fixture.hpp"

using namespace platform;

namespace {

using LayoutTest = testsupport::SceneTest;

TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeightFits) {
    struct Case {
        int sw, sh;
        float match, scale;
    } cases[] = {
        {1080, 1920, 0, 1},
        {540, 960, 0.3f, 0.5f},
        {1080, 2340, 0, 1},              // taller phone, fit width
        {1080, 2340, 1, 2340.f / 1920},  // fit height
        {1080, 2340, 0.5f, std::sqrt(2340.f / 1920)},
        {1536, 2048, 0, 1536.f / 1080},
        {1536, 2048, 1, 2048.f / 1920},
        {0, 0, 0, 1},  // no screen yet
    };
    Canvas c;
    for (const Case& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFor(k.sw, k.sh), k.scale, 1e-4f) << k.sw << "x" << k.sh << " match " << k.match;
    }
    // The canvas rect covers the screen in canvas units.
    c.matchWidthOrHeight = 0;
    CanvasMetrics m = canvasMetrics(c, 1080, 2340);
    EXPECT_FLOAT_EQ(m.width(), 1080);
    EXPECT_FLOAT_EQ(m.height(), 2340);
}

TEST_F(LayoutTest, RectsFollowAnchorsPivotAndSizeDelta) {
    GameObject* root = &canvas()->gameObject();  // 1080 x 1920, origin in the middle
    // Rects below are in canvas space: lower-left x, y, then w, h.
    struct Case {
        const char* what;
        Vec2 aMin, aMax, pivot, sizeDelta, pos;
        Rect want;
    } cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 20}, {-90, -30, 200, 100}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}, {-520, -930, 1040, 1860}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {300, 80}, {20, -30}, {-520, 850, 300, 80}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 10}, {-540, -950, 1080, 150}},
        {"right half, pivot right", {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {-100, 0}, {-100, -960, 540, 1920}},
    };
    for (const Case& c : cases) {
        auto* o = rect(root, c.what, c.aMin, c.aMax, c.pivot, c.sizeDelta, c.pos);
        Rect r = o->getComponent<UIRect>()->rect();
        EXPECT_NEAR(r.x, c.want.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.y, c.want.y, 1e-3f) << c.what;
        EXPECT_NEAR(r.w, c.want.w, 1e-3f) << c.what;
        EXPECT_NEAR(r.h, c.want.h, 1e-3f) << c.what;
    }
}

TEST_F(LayoutTest, NestedRectsScalesAndPlainObjects) {
    GameObject* root = &canvas()->gameObject();
    // Left half of the screen, then a child inset by 10 inside it.
    auto* half = rect(root, "Half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0});
    auto* inset = rect(half, "Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20});
    Rect r = inset->getComponent<UIRect>()->rect();
    EXPECT_FLOAT_EQ(r.x, -530);
    EXPECT_FLOAT_EQ(r.w, 520);
    EXPECT_FLOAT_EQ(r.h, 1900);

    // A parent scaled by 2 and turned a quarter: its child's 100 x 50 becomes 100 wide x 200 high on the canvas.
    auto* turned = box(root, "Turned", {10, 10}, {100, 0});
    turned->transform().setLocalScale({2, 2, 1});
    turned->transform().setLocalEulerAngles({0, 0, 90});
    auto* child = box(turned, "Child", {100, 50}, {25, 0});
    Rect t = child->getComponent<UIRect>()->rect();
    EXPECT_NEAR(t.x, 50, 1e-3f);
    EXPECT_NEAR(t.y, -50, 1e-3f);
    EXPECT_NEAR(t.w, 100, 1e-3f);
    EXPECT_NEAR(t.h, 200, 1e-3f);

    // Without a UIRect an object is a point at its local position; its children lay out against it.
    auto* point = obj("Point", root);
    point->transform().setLocalPosition({-200, 300, 0});
    auto* under = box(point, "Under", {40, 40}, {10, 0});
    EXPECT_EQ(uiScreenPoint(point), (Vec2{340, 660}));
    Rect u = under->getComponent<UIRect>()->rect();
    EXPECT_FLOAT_EQ(u.x, -210);
    EXPECT_FLOAT_EQ(u.y, 280);
}

TEST_F(LayoutTest, ScreenHelpersInvertEachOther) {
    Canvas* c = canvas();
    c->referenceWidth = 540;
    c->referenceHeight = 960;  // scale 2
    auto* o = rect(&c->gameObject(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, 100});
    o->transform().setLocalEulerAngles({0, 0, 30});
    auto* r = o->getComponent<UIRect>();
    // The pivot (the lower-left corner here) is at canvas (-50, 100) = screen (440, 760).
    EXPECT_EQ(uiScreenPoint(o), (Vec2{440, 760}));
    for (Vec2 local : {Vec2{1, 1}, Vec2{99, 1}, Vec2{50, 25}, Vec2{-5, 10}, Vec2{50, 51}}) {
        // local -> screen through the frame, then back.
        auto f = uiFrameOf(o);
        ASSERT_TRUE(f);
        Vec2 canvasPt = f->toCanvas.apply(local);
        Vec2 screen{540 + canvasPt.x * 2, 960 - canvasPt.y * 2};
        auto back = r->screenToLocal(screen);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, local.x, 1e-3f);
        EXPECT_NEAR(back->y, local.y, 1e-3f);
        EXPECT_EQ(r->contains(screen), local.x >= 0 && local.x <= 100 && local.y >= 0 && local.y <= 50);
    }
    // Unturned, the card covers canvas (-50, 100)..(50, 150): screen x 440..640, y 660..760.
    o->transform().setLocalEulerAngles({0, 0, 0});
    Rect sr = r->screenRect();
    EXPECT_FLOAT_EQ(sr.x, 440);
    EXPECT_FLOAT_EQ(sr.y, 660);
    EXPECT_FLOAT_EQ(sr.w, 200);
    EXPECT_FLOAT_EQ(sr.h, 100);
    // Outside a canvas there is no layout.
    auto* loose = obj("Loose")->addComponent<UIRect>();
    EXPECT_FALSE(loose->screenToLocal({0, 0}));
    EXPECT_FALSE(loose->contains({0, 0}));
}

TEST_F(LayoutTest, UiObjectsMeetTheWorldThroughTheMainCamera) {
    auto* cam = obj("Main Camera")->addComponent<Camera>();
    cam->orthographicSize = 5;
    GameObject* root = &canvas()->gameObject();
    auto* panel = rect(root, "Panel", {0, 1}, {1, 1}, {0.5f, 1}, {0, 300});
    auto* slot = box(panel, "Slot", {80, 80}, {-200, -150});
    // Slot pivot: canvas (-200, 960 - 150 - 150) = screen (340, 300).
    Vec3 world = worldPointOf(slot);
    Vec3 back = cam->worldToScreen(world);
    EXPECT_NEAR(back.x, 340, 1e-3f);
    EXPECT_NEAR(back.y, 300, 1e-3f);
    EXPECT_EQ(world.z, 0);

    auto* bubble = box(root, "Bubble", {200, 100});
    ASSERT_TRUE(placeUiAtWorldPoint(bubble, {1, -2, 0}));
    Vec3 s = cam->worldToScreen({1, -2, 0});
    auto at = uiScreenPoint(bubble);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, s.x, 1e-3f);
    EXPECT_NEAR(at->y, s.y, 1e-3f);
    auto* piece = obj("Piece");
    piece->transform().setLocalPosition({2, 3, 0});
    EXPECT_EQ(worldPointOf(piece), (Vec3{2, 3, 0}));
}

}  // namespace
