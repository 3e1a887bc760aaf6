// The world placement an object keeps between questions must follow every
// change that could make it stale: the object or an ancestor moved, turned
// or scaled, a change of parent, a destruction. Kept answers are compared
// exactly with the walk up the parents (play depends on them to the bit).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

struct Placement {
    Vec3 position, angles, scale, point;
};

// The walk up the parents, as a placement is defined: the object's own
// matrix first, each parent's applied on the left in turn.
Placement walked(const GameObject* o) {
    auto local = [](const Transform& t, float m[7]) {
        const float r = t.localEulerAngles().z * kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        const Vec3 s = t.localScale(), p = t.localPosition();
        const float v[7] = {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
        for (int i = 0; i < 7; ++i) m[i] = v[i];
    };
    float m[7];
    local(o->transform(), m);
    Vec3 angles = o->transform().localEulerAngles();
    Vec3 scale = o->transform().localScale();
    for (const GameObject* p = o->parent(); p != nullptr; p = p->parent()) {
        float q[7];
        local(p->transform(), q);
        const float n[7] = {q[0] * m[0] + q[2] * m[1],
                            q[1] * m[0] + q[3] * m[1],
                            q[0] * m[2] + q[2] * m[3],
                            q[1] * m[2] + q[3] * m[3],
                            q[0] * m[4] + q[2] * m[5] + q[4],
                            q[1] * m[4] + q[3] * m[5] + q[5],
                            m[6] + q[6]};
        for (int i = 0; i < 7; ++i) m[i] = n[i];
        angles = angles + p->transform().localEulerAngles();
        const Vec3 ps = p->transform().localScale();
        scale = {scale.x * ps.x, scale.y * ps.y, scale.z * ps.z};
    }
    const Vec3 point{1.5f, -2.f, 0.25f};
    return {{m[4], m[5], m[6]},
            angles,
            scale,
            {m[0] * point.x + m[2] * point.y + m[4], m[1] * point.x + m[3] * point.y + m[5], point.z + m[6]}};
}

Placement kept(const GameObject* o) {
    const Transform& t = o->transform();
    return {t.position(), t.eulerAngles(), t.lossyScale(), t.transformPoint({1.5f, -2.f, 0.25f})};
}

void expectSame(const Vec3& a, const Vec3& b, const std::string& what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

void expectWalked(const GameObject* o, const std::string& when) {
    const Placement k = kept(o), w = walked(o);
    expectSame(k.position, w.position, o->name() + " position " + when);
    expectSame(k.angles, w.angles, o->name() + " angles " + when);
    expectSame(k.scale, w.scale, o->name() + " scale " + when);
    expectSame(k.point, w.point, o->name() + " point " + when);
}

using KeptTransformTest = testsupport::EngineTest;

TEST_F(KeptTransformTest, AnAncestorsMoveReparentAndDestructionReachTheKeptAnswer) {
    GameObject* root = w().createObject("root");
    GameObject* mid = w().createObject("mid", root);
    GameObject* leaf = w().createObject("leaf", mid);
    GameObject* other = w().createObject("other");
    root->transform().setLocalPosition({10, 0, 0});
    mid->transform().setLocalEulerAngles({0, 0, 90});
    leaf->transform().setLocalPosition({1, 0, 0});
    other->transform().setLocalScale({2, 2, 1});
    expectWalked(leaf, "at first");  // kept from here on

    root->transform().setLocalPosition({20, 5, 0});
    expectWalked(leaf, "after the root moved");
    mid->transform().setLocalScale({3, 1, 1});
    expectWalked(leaf, "after the parent scaled");
    mid->transform().setPosition({-4, 4, 1});
    expectWalked(leaf, "after the parent was placed in the world");

    // A new parent, keeping the local placement and keeping the world one.
    const Vec3 before = leaf->transform().position();
    leaf->setParent(other, false);
    expectWalked(leaf, "after a change of parent");
    EXPECT_NE(leaf->transform().position().x, before.x);
    other->transform().setLocalEulerAngles({0, 0, 30});
    expectWalked(leaf, "after the new parent turned");
    leaf->setParent(mid, true);
    expectWalked(leaf, "after a change of parent keeping the world placement");
    leaf->setParent(nullptr, false);
    expectWalked(leaf, "as a root");
    leaf->setParent(mid, false);
    expectWalked(leaf, "under its old parent again");

    // Destroyed with its parent: the parent is gone for every question at once.
    w().destroy(mid);
    expectWalked(leaf, "after its parent was destroyed");
    expectSame(leaf->transform().position(), leaf->transform().localPosition(), "leaf alone");
}

TEST_F(KeptTransformTest, RandomMovesAndReparentingsAlwaysGiveTheWalk) {
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> pos(-50, 50), angle(-360, 360), scale(0.25f, 3);
    std::vector<ObjectRef> objs;
    for (int i = 0; i < 12; ++i)
        objs.push_back(
            w().createObject("o" + std::to_string(i), i > 0 ? objs[size_t(i - 1) / 2].get() : nullptr)->ref());
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 20; ++tries)
            if (GameObject* o = objs[rng() % objs.size()].get()) return o;
        return nullptr;
    };
    int checked = 0;
    for (int step = 0; step < 1500; ++step) {
        GameObject* a = pick();
        if (a == nullptr) {  // all were destroyed: a new tree
            objs.push_back(w().createObject("fresh" + std::to_string(step))->ref());
            continue;
        }
        GameObject* b = pick();
        ++checked;
        Transform& t = a->transform();
        switch (rng() % 11) {
        case 0: t.setLocalPosition({pos(rng), pos(rng), pos(rng)}); break;
        case 1: t.setLocalEulerAngles({0, 0, angle(rng)}); break;
        case 2: t.setLocalScale({scale(rng), scale(rng), 1}); break;
        case 3: t.setPosition({pos(rng), pos(rng), 0}); break;
        case 4: t.setEulerAngles({0, 0, angle(rng)}); break;
        case 5: a->setParent(b, rng() % 2 == 0); break;  // loops are refused
        case 6: a->setParent(nullptr, rng() % 2 == 0); break;
        case 7:
            if (objs.size() > 6 && rng() % 4 == 0) w().destroy(a);
            break;
        case 8: objs.push_back(w().createObject("n" + std::to_string(step), a)->ref()); break;
        case 9: objs.push_back(w().instantiate(a, b, rng() % 2 == 0)->ref()); break;
        default: a->setActive(!a->activeSelf()); break;
        }
        // Ask a few, so that some answers are kept and others not.
        for (int k = 0; k < 3; ++k)
            if (GameObject* o = pick()) kept(o);
        for (const ObjectRef& r : objs)
            if (const GameObject* o = r.get()) {
                expectWalked(o, "at step " + std::to_string(step));
                if (HasFailure()) return;
            }
    }
    EXPECT_GT(checked, 1400);
}

}  // namespace
