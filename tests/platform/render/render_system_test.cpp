// What buildDrawList emits for small scenes: order, geometry, culling and the UI passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/scene_fixture.hpp"
#include "platform/ui/scroll_view.hpp"

using namespace platform;

namespace {

// Each test builds a small scene and reads the draw commands made for it on a 1080 x 1920 screen.
// The world's origin is at pixel 540, 960, with y pointing down on the screen.
class RenderTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The art is 100 x 50 pixels and draws as 1 x 0.5 world units, thus 192 x 96 on the
        // screen.
        art("block", 100, 50);
        cam = obj("Main Camera")->addComponent<Camera>();
        cam->gameObject().transform().setLocalPosition({0, 0, -10});
        cam->orthographicSize = 5;  // 192 screen pixels per world unit
    }
    SpriteRenderer* sprite(const std::string& name, Vec3 pos = {}, const std::string& layer = "Default",
                           int order = 0) {
        auto* s = obj(name)->addComponent<SpriteRenderer>();
        s->sprite = "block";
        s->sortingLayerName = layer;
        s->sortingOrder = order;
        s->gameObject().transform().setLocalPosition(pos);
        return s;
    }
    // Builds a new list from the scene as it stands, without running a frame, so a change made
    // just before must already show.
    DrawList draw() {
        DrawList out;
        buildDrawList(w, out, kW, kH);
        return out;
    }
    // The objects behind the commands, told apart by colour red channel = index / 100.
    static std::vector<int> tags(const DrawList& l) {
        std::vector<int> t;
        // Rounded rather than cut off, since a colour such as 0.07 is not exact as a float and
        // times 100 may land just below 7.
        for (auto& c : l.cmds) t.push_back(int(std::lround(c.color.r * 100)));
        return t;
    }
    Camera* cam = nullptr;
};

// The colour tag of each sprite is its index in the table, so the expected list reads as indices.
// Sprites 1 and 4 share the layer and the order 5, and so stay in the order they were created.
TEST_F(RenderTest, WorldSpritesSortByLayerThenOrderThenCreation) {
    SortingLayers::set({"Default", "Item", "Effect"});
    struct SortKey {
        const char* layer;
        int order;
    } keys[] = {{"Effect", 0}, {"Item", 5}, {"Item", -1}, {"Default", 3}, {"Item", 5}, {"Nowhere", 0}, {"Default", 0}};
    int i = 0;
    for (const SortKey& s : keys) {
        auto* r = sprite("s" + std::to_string(i), {}, s.layer, s.order);
        r->color = {float(i) / 100, 1, 1, 1};
        ++i;
    }
    // Unknown layers draw as Default (index 0).
    EXPECT_EQ(tags(draw()), (std::vector<int>{5, 6, 3, 2, 1, 4, 0}));
}

// In a command x and y are the top left of the box before it is turned, and the pivot is in pixels
// from that corner. Centred, the box starts at 540 - 96 = 444 and 960 - 48 = 912. World y points
// up, so a pivot at the bottom left is 96 pixels down in the box, and a turn of 30 becomes -30.
TEST_F(RenderTest, SpriteGeometryFollowsTransformPivotAndFlips) {
    struct Case {
        const char* what;
        Vec3 pos, scale;
        float turn;
        Vec2 pivot;
        bool flipX;
        DrawCmd want;  // x, y, w, h, rotation, pivotX, pivotY, flipX, flipY
        // Multiplies with the object's own scale: 192 x 2 x 1.5 = 576 wide and 96 x 2 x 0.5 = 96
        // high. A negative factor gives the same command as a flip, with a positive width and the
        // flag set.
        Vec2 drawScale{1, 1};
    };
    auto cmd = [](float x, float y, float w, float h, float rot, float px, float py, bool fx, bool fy) {
        DrawCmd c;
        c.x = x, c.y = y, c.w = w, c.h = h, c.rotation = rot, c.pivotX = px, c.pivotY = py, c.flipX = fx, c.flipY = fy;
        return c;
    };
    // The art is 1 x 0.5 world units = 192 x 96 pixels.
    Case cases[] = {
        {"centred", {0, 0, 0}, {1, 1, 1}, 0, {0.5f, 0.5f}, false, cmd(444, 912, 192, 96, 0, 96, 48, false, false)},
        {"moved and doubled",
         {1, 1, 0},
         {2, 2, 1},
         0,
         {0.5f, 0.5f},
         false,
         cmd(540, 672, 384, 192, 0, 192, 96, false, false)},
        {"bottom-left pivot, turned",
         {0, 0, 0},
         {1, 1, 1},
         30,
         {0, 0},
         false,
         cmd(540, 864, 192, 96, -30, 0, 96, false, false)},
        {"flipped about its pivot",
         {0, 0, 0},
         {1, 1, 1},
         0,
         {0, 0},
         true,
         cmd(348, 864, 192, 96, 0, 192, 96, true, false)},
        {"negative scale mirrors",
         {0, 0, 0},
         {1, -1, 1},
         0,
         {0, 0},
         false,
         cmd(540, 960, 192, 96, 0, 0, 0, false, true)},
        {"its own draw scale on top of the object's",
         {0, 0, 0},
         {2, 2, 1},
         0,
         {0.5f, 0.5f},
         false,
         cmd(252, 912, 576, 96, 0, 288, 48, false, false),
         {1.5f, 0.5f}},
        {"a negative draw scale mirrors",
         {0, 0, 0},
         {1, 1, 1},
         0,
         {0, 0},
         false,
         cmd(348, 864, 192, 96, 0, 192, 96, true, false),
         {-1, 1}},
    };
    for (const Case& c : cases) {
        auto* s = sprite(c.what, c.pos);
        s->pivot = c.pivot;
        s->flipX = c.flipX;
        s->drawScale = c.drawScale;
        s->transform().setLocalScale(c.scale);
        s->transform().setLocalEulerAngles({0, 0, c.turn});
        DrawList l = draw();
        // The reference below needs exactly one command to point at.
        ASSERT_EQ(l.cmds.size(), 1u) << c.what;
        const DrawCmd& g = l.cmds[0];
        EXPECT_EQ(g.kind, DrawKind::Image) << c.what;
        EXPECT_EQ(g.image, "block") << c.what;
        EXPECT_NEAR(g.x, c.want.x, 1e-3) << c.what;
        EXPECT_NEAR(g.y, c.want.y, 1e-3) << c.what;
        EXPECT_NEAR(g.w, c.want.w, 1e-3) << c.what;
        EXPECT_NEAR(g.h, c.want.h, 1e-3) << c.what;
        EXPECT_NEAR(g.rotation, c.want.rotation, 1e-3) << c.what;
        EXPECT_NEAR(g.pivotX, c.want.pivotX, 1e-3) << c.what;
        EXPECT_NEAR(g.pivotY, c.want.pivotY, 1e-3) << c.what;
        EXPECT_EQ(g.flipX, c.want.flipX) << c.what;
        EXPECT_EQ(g.flipY, c.want.flipY) << c.what;
        // Removed before the next case, which expects to find one command only.
        w.destroyImmediate(&s->gameObject());
    }
}

// Only the two sprites that should be drawn get tags, 1 and 2. Another sprite that slipped through
// would make the list longer.
TEST_F(RenderTest, SkipsWhatCannotBeSeen) {
    sprite("visible")->color = {0.01f, 1, 1, 1};
    sprite("far away", {20, 0, 0});
    sprite("inactive")->gameObject().setActive(false);
    sprite("disabled")->setEnabled(false);
    sprite("transparent")->color.a = 0;
    sprite("no art")->sprite = "missing";
    auto* parent = obj("hidden parent");
    parent->setActive(false);
    // The child itself is active and enabled; only its parent hides it.
    sprite("child")->gameObject().setParent(parent);
    // Just inside the right edge (half width 0.5, view half width 2.8125).
    sprite("edge", {3.2f, 0, 0})->color = {0.02f, 1, 1, 1};
    // The edge sprite reaches from 2.7 to 3.7 and the view ends at 2.8125, so a strip of it is
    // visible. Culling by the centre alone would lose it.
    EXPECT_EQ(tags(draw()), (std::vector<int>{1, 2}));
}

TEST_F(RenderTest, ClearColourComesFromTheMainCamera) {
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    EXPECT_EQ(draw().clearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    // From here on the fixture's cam points to a destroyed object and must not be used.
    w.destroyImmediate(&cam->gameObject());
    sprite("orphan");
    EXPECT_TRUE(draw().cmds.empty());  // no camera, no world
}

TEST_F(RenderTest, TinySceneDrawsWorldThenCanvasesInOrderAndHierarchy) {
    sprite("piece")->color = {0.01f, 1, 1, 1};
    // The upper canvas is made first, so the expected order can only come from the sorting orders
    // and not from creation.
    Canvas* top = canvas("Top", 5);
    Canvas* back = canvas("Back", 0);
    // Inside a canvas an object draws before its children, and a whole branch before the next
    // sibling: the panel, its caption, then the later sibling.
    auto* panel = box(&back->gameObject(), "Panel", {400, 200});
    panel->addComponent<Image>()->color = {0.02f, 1, 1, 1};
    auto* label = box(panel, "Caption", {400, 50}, {0, 50})->addComponent<LegacyText>();
    label->text = "Play 12";
    label->fontSize = 40;
    label->color = {0.03f, 0, 0, 1};
    auto* later = box(&back->gameObject(), "Later sibling", {10, 10});
    later->addComponent<Image>()->color = {0.04f, 1, 1, 1};
    auto* over = box(&top->gameObject(), "Over", {10, 10});
    over->addComponent<Image>()->color = {0.05f, 1, 1, 1};

    DrawList l = draw();
    EXPECT_EQ(tags(l), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(l.cmds.size(), 5u);
    EXPECT_EQ(l.cmds[1].kind, DrawKind::Rect);  // an image without art is a plain rectangle
    // The panel is centred on the screen: 540 - 200 = 340 and 960 - 100 = 860.
    EXPECT_EQ(l.cmds[1].x, 340);
    EXPECT_EQ(l.cmds[1].y, 860);
    EXPECT_EQ(l.cmds[1].w, 400);
    EXPECT_EQ(l.cmds[1].h, 200);
    const DrawCmd& text = l.cmds[2];
    EXPECT_EQ(text.kind, DrawKind::Text);
    EXPECT_EQ(text.text, "Play 12");
    // The caption's centre is 50 above the middle and half of its height is 25, which puts its top
    // at 885.
    EXPECT_EQ(text.y, 960 - 50 - 25);
    EXPECT_EQ(text.fontSize, 40);
}

TEST_F(RenderTest, CanvasScaleGroupsTintsAndClips) {
    Canvas* c = canvas();
    c->referenceWidth = 540;
    c->referenceHeight = 960;  // 2 pixels per canvas unit on 1080 x 1920
    auto* group = box(&c->gameObject(), "Group", {100, 100});
    auto* g = group->addComponent<CanvasGroup>();
    g->alpha = 0.5f;
    auto* btnObj = box(group, "Button", {50, 20});
    auto* img = btnObj->addComponent<Image>();
    auto* btn = btnObj->addComponent<Button>();
    btn->interactable = false;
    auto* view = box(&c->gameObject(), "View", {100, 100}, {0, 200});
    view->addComponent<ScrollView>();
    auto* content = box(view, "Content", {100, 300});
    content->addComponent<Image>();
    box(content, "Inside", {10, 10}, {0, 20})->addComponent<Image>();
    // It lies 120 units above the content's centre while the view reaches only 50 up, so it gives
    // no command at all.
    box(content, "Scrolled away", {10, 10}, {0, 120})->addComponent<Image>();

    DrawList l = draw();
    // The button, the content and the one box inside the view. The group, the view and the canvas
    // have nothing of their own to draw.
    ASSERT_EQ(l.cmds.size(), 3u);
    const DrawCmd& b = l.cmds[0];
    EXPECT_EQ(b.w, 100);  // 50 canvas units at scale 2
    EXPECT_EQ(b.h, 40);
    EXPECT_FLOAT_EQ(b.color.a, 0.25f);  // group alpha x half for a button that is not interactable
    // A clip width of 0 means that the command is not clipped; the button is outside the scroll
    // view.
    EXPECT_EQ(b.clipW, 0);
    // The viewport is 200 x 200 pixels centred 400 pixels above the middle.
    for (int i : {1, 2}) {
        // The view is 100 units wide, thus 200 pixels around x = 540. Its centre is at y = 960 -
        // 400 = 560, so the clip starts at 460. The content is 300 units high and is cut to this
        // window.
        EXPECT_EQ(l.cmds[i].clipX, 440) << i;
        EXPECT_EQ(l.cmds[i].clipY, 460) << i;
        EXPECT_EQ(l.cmds[i].clipW, 200) << i;
        EXPECT_EQ(l.cmds[i].clipH, 200) << i;
    }
    EXPECT_EQ(l.cmds[2].w, 20);

    btn->interactable = true;
    // Called directly, with no frames and no release, so the button stays pressed for both draws
    // below.
    btn->onPointerDown({});
    EXPECT_FLOAT_EQ(draw().cmds[0].color.r, 0.8f);  // pressed
    img->color = {0.5f, 1, 1, 1};
    // The pressed tint multiplies the image's own colour: 0.5 x 0.8 = 0.4.
    EXPECT_FLOAT_EQ(draw().cmds[0].color.r, 0.4f);
}

}  // namespace

namespace {

// Sprite masks: a row of three cells merges into one window, a lone cell
// below it is a window of its own; masks act on the "Item" layer only.
TEST_F(RenderTest, MaskedSpritesShowOnlyInsideTheirMasks) {
    SortingLayers::set({"Default", "Item", "Effect"});
    // The masks here are one unit square. The three in the row touch and span -1.5 to 1.5, which
    // is 576 pixels; the fourth is centred two units down and touches none of them.
    for (Vec3 at : {Vec3{-1, 0, 0}, Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, -2, 0}}) {
        auto* m = obj("Mask")->addComponent<SpriteMask>();
        // With the front and the back layer the same, a mask covers just that one layer.
        m->backSortingLayerName = m->frontSortingLayerName = "Item";
        m->gameObject().transform().setLocalPosition(at);
    }
    // Screen windows (192 px a unit, world origin at 540, 960): the row
    // 252..828 x 864..1056, the lone cell 444..636 x 1248..1440.
    struct Clip {
        float x, y, w, h;
    };
    struct Case {
        const char* what;
        Vec3 at;
        Vec2 size;  // 0: the art's 1 x 0.5
        const char* layer;
        int mask;
        // A sprite wholly inside a window needs no clip, one that sticks out gets the window as
        // its clip, and one that meets two windows is drawn once for each. The first case spans
        // two cells and is still unclipped, which holds only if the cells have merged. An empty
        // list means that nothing is drawn.
        std::vector<Clip> want;  // one per command; w 0: unclipped
    };
    const Case cases[] = {
        {"across two cells of the row", {0.5f, 0, 0}, {}, "Item", 1, {{0, 0, 0, 0}}},
        {"half above the row", {0, 0.5f, 0}, {}, "Item", 1, {{252, 864, 576, 192}}},
        {"outside every window", {0, 3, 0}, {}, "Item", 1, {}},
        {"over both windows", {0, -1, 0}, {1, 2}, "Item", 1, {{252, 864, 576, 192}, {444, 1248, 192, 192}}},
        {"not masked", {0, 3, 0}, {}, "Item", 0, {{0, 0, 0, 0}}},
        {"on a layer no mask covers", {0, 3, 0}, {}, "Effect", 1, {{0, 0, 0, 0}}},
    };
    int tag = 1;
    for (const Case& c : cases) {
        SpriteRenderer* s = sprite(c.what, c.at, c.layer);
        s->maskInteraction = c.mask;
        s->size = c.size;
        s->color = {float(tag) / 100, 1, 1, 1};
        std::vector<Clip> got;
        for (const DrawCmd& cmd : draw().cmds)
            if (int(std::lround(cmd.color.r * 100)) == tag) got.push_back({cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH});
        // Checked first, because the loop indexes both lists together.
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_FLOAT_EQ(got[k].w, c.want[k].w) << c.what << " #" << k;
            // For an unclipped command the other three clip numbers have no meaning, so they are
            // not compared.
            if (c.want[k].w <= 0) continue;
            EXPECT_FLOAT_EQ(got[k].x, c.want[k].x) << c.what << " #" << k;
            EXPECT_FLOAT_EQ(got[k].y, c.want[k].y) << c.what << " #" << k;
            EXPECT_FLOAT_EQ(got[k].h, c.want[k].h) << c.what << " #" << k;
        }
        // Switched off so that it does not draw in the later cases, which also use tags of their
        // own.
        s->setEnabled(false);
        ++tag;
    }
}

// With no mask on the board at all (a test board, a picture of pieces), a
// masked sprite is drawn whole.
TEST_F(RenderTest, MaskedSpriteWithoutAnyMaskIsDrawnWhole) {
    SortingLayers::set({"Default", "Item"});
    // The same place as the sprite that was hidden outside every window in the test above. Here it
    // must be drawn, so having no masks is not the same as having no window in reach.
    SpriteRenderer* s = sprite("piece", {0, 3, 0}, "Item");
    s->maskInteraction = 1;
    const DrawList l = draw();
    ASSERT_EQ(l.cmds.size(), 1u);
    // A width of 0 or less stands for no clip.
    EXPECT_LE(l.cmds[0].clipW, 0);
}

}  // namespace

namespace {

// The draw list keeps its own lists of the sprites, masks and canvases that
// are switched on; after every change of the scene it shows exactly what
// the scene holds, in creation order.
TEST_F(RenderTest, WhatIsDrawnFollowsEveryChangeOfTheScene) {
    SortingLayers::set({"Default", "Item"});
    // The sprite at index i carries the tag i + 1, and creation order equals tag order. The tags
    // 5, 7 and 9 belong to the template's copy, the masked piece and the canvas panel.
    std::vector<SpriteRenderer*> s;
    for (int i = 1; i <= 4; ++i) {
        s.push_back(sprite("s" + std::to_string(i)));
        s.back()->color = {float(i) / 100, 1, 1, 1};
    }
    GameObject* parent = obj("parent");
    // A new parent does not change the place in the drawing order, which follows creation.
    s[2]->gameObject().setParent(parent);
    // Inactive from the start, so a sprite moved under it disappears without being switched off
    // itself.
    GameObject* shelf = obj("shelf");
    shelf->setActive(false);
    Canvas* c = canvas();
    // Canvases draw after the world, so the 9 comes last whenever the canvas is on.
    box(&c->gameObject(), "Panel", {100, 100})->addComponent<Image>()->color = {0.09f, 1, 1, 1};
    // A template is not part of the scene and must not be drawn. Its sprite carries the tag 5,
    // which may show up only once a copy has been made.
    GameObject* tmpl = w.createTemplate("Tests/Piece", "Piece");
    auto* ts = tmpl->addComponent<SpriteRenderer>();
    ts->sprite = "block";
    ts->color = {0.05f, 1, 1, 1};
    // A masked piece far from the one mask: hidden while the mask is on.
    SpriteRenderer* masked = sprite("masked", {0, 3, 0}, "Item");
    masked->maskInteraction = 1;
    masked->color = {0.07f, 1, 1, 1};
    auto* mask = obj("Mask")->addComponent<SpriteMask>();
    mask->backSortingLayerName = mask->frontSortingLayerName = "Item";

    // Filled in by one step and used by later ones, which is why the steps capture by reference.
    GameObject* copy = nullptr;
    // The steps run in order on the same scene, so each expected list includes the effect of all
    // the steps before it. Adding, moving or removing a step means going through the lists after
    // it.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<int> want;
    };
    // A destroyed object must vanish from the list at once, before its memory is freed. The masked
    // piece has the tag 7 and is on the Item layer, so when it shows it comes after the sprites on
    // Default, even the copy with 5 that was made later, and before the canvas.
    const std::vector<Step> steps =
        {
            {"as built", [] {}, {1, 2, 3, 4, 9}},
            {"a sprite disabled", [&] { s[1]->setEnabled(false); }, {1, 3, 4, 9}},
            {"enabled again, in its place", [&] { s[1]->setEnabled(true); }, {1, 2, 3, 4, 9}},
            {"its parent deactivated", [&] { parent->setActive(false); }, {1, 2, 4, 9}},
            {"its parent active again", [&] { parent->setActive(true); }, {1, 2, 3, 4, 9}},
            {"moved under an inactive object", [&] { s[3]->gameObject().setParent(shelf); }, {1, 2, 3, 9}},
            {"moved back out", [&] { s[3]->gameObject().setParent(nullptr); }, {1, 2, 3, 4, 9}},
            {"destroyed, before it is freed", [&] { w.destroy(&s[0]->gameObject()); }, {2, 3, 4, 9}},
            {"and once freed", [&] { w.runDeferredDestruction(); }, {2, 3, 4, 9}},
            {"a template's copy", [&] { copy = w.instantiate("Tests/Piece"); }, {2, 3, 4, 5, 9}},
            {"the template itself changed", [&] { ts->color.g = 0.5f; }, {2, 3, 4, 5, 9}},
            {"the copy's sprite disabled",
             [&] { copy->getComponent<SpriteRenderer>()->setEnabled(false); },
             {2, 3, 4, 9}},
            {"the canvas disabled", [&] { c->setEnabled(false); }, {2, 3, 4}},
            {"the canvas enabled", [&] { c->setEnabled(true); }, {2, 3, 4, 9}},
            {"the canvas's object deactivated", [&] { c->gameObject().setActive(false); }, {2, 3, 4}},
            {"and active again", [&] { c->gameObject().setActive(true); }, {2, 3, 4, 9}},
            {"the mask disabled: the masked piece is drawn whole", [&] { mask->setEnabled(false); }, {2, 3, 4, 7, 9}},
            {"the mask on again", [&] { mask->setEnabled(true); }, {2, 3, 4, 9}},
            {"the mask destroyed", [&] { w.destroyImmediate(&mask->gameObject()); }, {2, 3, 4, 7, 9}},
            {"every sprite destroyed",
             [&] {
        // Starts at 1 because the first sprite was already destroyed and freed by an earlier step,
        // and its pointer is no longer valid.
        for (int i = 1; i < 4; ++i) w.destroy(&s[size_t(i)]->gameObject());
        w.destroy(&masked->gameObject());
        w.destroy(copy);
        // Frees the objects inside this step, so the draw that follows must not touch a sprite
        // that is gone. Only the canvas panel is left.
        w.runDeferredDestruction();
             },
             {9}},
    };
    for (const Step& step : steps) {
        step.change();
        // Draws after every single step, so that a list left out of date by one change is caught
        // there and not hidden by the next change.
        EXPECT_EQ(tags(draw()), step.want) << step.what;
    }
}

}  // namespace
