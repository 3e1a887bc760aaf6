// Point hit tests against box and circle colliders, and which hit is on top.
#include <gtest/gtest.h>

#include "platform/input/collider.hpp"
#include "platform/input/physics2d.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/scene_fixture.hpp"

using namespace platform;

namespace {

class PhysicsTest : public testsupport::SceneTest {
protected:
    GameObject* boxAt(const std::string& name, Vec3 pos, Vec2 size, float turn = 0, Vec3 scale = {1, 1, 1}) {
        auto* o = obj(name);
        o->transform().setLocalPosition(pos);
        o->transform().setLocalEulerAngles({0, 0, turn});
        o->transform().setLocalScale(scale);
        o->addComponent<BoxCollider2D>()->size = size;
        return o;
    }
    std::string hitName(Vec2 p, int mask = ~0) {
        GameObject* o = overlapPoint(w, p, mask);
        return o ? o->name() : "none";
    }
};

TEST_F(PhysicsTest, ShapesFollowTheirTransforms) {
    struct Case {
        const char* what;
        Vec2 point;
        bool hit;
    };
    // A 2 x 1 box turned 45 degrees at (10, 0): its corners are not where an unturned box's are.
    boxAt("turned", {10, 0, 0}, {2, 1}, 45);
    // A 1 x 1 box scaled 3 x 1 with an offset of 1 (3 world units) to the right, at (0, 10).
    auto* wide = boxAt("wide", {0, 10, 0}, {1, 1}, 0, {3, 1, 1});
    wide->getComponent<BoxCollider2D>()->offset = {1, 0};
    // A circle of radius 0.5 scaled by 2 (the larger scale) at (-10, 0), offset up by 1 (2 units).
    auto* round = obj("round");
    round->transform().setLocalPosition({-10, 0, 0});
    round->transform().setLocalScale({2, 1, 1});
    round->addComponent<CircleCollider2D>()->offset = {0, 1};
    Case cases[] = {
        {"turned centre", {10, 0}, true},
        {"along the turned long axis", {10.6f, 0.6f}, true},
        {"unturned corner", {10.9f, -0.4f}, false},
        {"wide at its offset centre", {3, 10}, true},
        {"wide left edge", {1.6f, 10}, true},
        {"wide beyond its left edge", {1.4f, 10}, false},
        {"wide at the object's position", {0, 10}, false},
        {"circle centre", {-10, 1}, true},
        {"circle rim", {-9.05f, 1}, true},
        {"circle outside", {-10, -0.1f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(hitName(c.point) != "none", c.hit) << c.what;
}

TEST_F(PhysicsTest, TopmostFollowsDrawOrderElseCreation) {
    SortingLayers::set({"Default", "Item", "Effect"});
    auto sprite = [&](GameObject* o, const char* layer, int order) {
        auto* s = o->addComponent<SpriteRenderer>();
        s->sortingLayerName = layer;
        s->sortingOrder = order;
        return s;
    };
    boxAt("plain1", {}, {4, 4});
    auto* itemLow = boxAt("itemLow", {}, {4, 4});
    sprite(itemLow, "Item", 1);
    auto* effect = boxAt("effect", {}, {4, 4});
    auto* effectSprite = sprite(effect, "Effect", -5);
    auto* itemHigh = boxAt("itemHigh", {}, {4, 4});
    sprite(itemHigh, "Item", 9);
    auto* plain2 = boxAt("plain2", {}, {4, 4});

    std::vector<std::string> names;
    for (GameObject* o : overlapPointAll(w, {0, 0})) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"effect", "itemHigh", "itemLow", "plain2", "plain1"}));

    effectSprite->setEnabled(false);  // no longer drawn: ranks with the plain ones
    EXPECT_EQ(hitName({0, 0}), "itemHigh");
    itemHigh->getComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(hitName({0, 0}), "itemLow");
    itemLow->setActive(false);
    EXPECT_EQ(hitName({0, 0}), "plain2");  // undrawn: the last created wins
    w.destroyImmediate(plain2);
    EXPECT_EQ(hitName({0, 0}), "effect");
}

TEST_F(PhysicsTest, LayerMaskSelectsObjectLayers) {
    auto* a = boxAt("a", {}, {1, 1});
    auto* b = boxAt("b", {}, {1, 1});
    a->setLayer(8);
    b->setLayer(0);
    EXPECT_EQ(hitName({0, 0}), "b");
    EXPECT_EQ(hitName({0, 0}, 1 << 8), "a");
    EXPECT_EQ(hitName({0, 0}, 1 << 3), "none");
    boxAt("flat", {5, 5, 0}, {1, 1}, 0, {0, 1, 1});
    EXPECT_EQ(hitName({5, 5}), "none");  // a zero scale covers nothing
}

}  // namespace
