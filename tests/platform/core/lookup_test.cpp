// Lookups of components by class: base classes, derived classes and
// interfaces, asked again after the answer is kept.
#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

// Checks that asking an object or the world for a component by class finds exact types, derived
// types and plain interfaces alike. The types form a small family: a bare component, one that
// derives from it and also implements this interface, and an unrelated one for the misses. One
// test repeats the same questions so that kept answers must agree with fresh ones. The other
// changes the set of live components and checks order and filtering after each change.
class Shouter {
public:
    virtual ~Shouter() = default;
    virtual int volume() const = 0;
};
class Plain : public Component {};
// With two bases, the Shouter part usually lies at another address than the Plain part, so a
// lookup must return a properly converted pointer, not the raw component address.
class Loud : public Plain, public Shouter {
public:
    int volume() const override { return 11; }
};
class Other : public Component {};

class LookupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Shouter is not registered, being no Component, yet lookups by it must still find Loud.
        registry().add<Plain>("LookupPlain");
        registry().add<Loud>("LookupLoud");
        registry().add<Other>("LookupOther");
    }
};

TEST_F(LookupTest, ClassLookupsGiveTheSameAnswerEveryTime) {
    GameObject* plainObj = w().createObject("plain");
    GameObject* loudObj = w().createObject("loud");
    Plain* plain = plainObj->addComponent<Plain>();
    Loud* loud = loudObj->addComponent<Loud>();
    Other* other = loudObj->addComponent<Other>();
    // Twice over: the second round goes by what the first found out.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(plainObj->getComponent<Plain>(), plain);
        EXPECT_EQ(plainObj->getComponent<Loud>(), nullptr);
        EXPECT_EQ(plainObj->getComponent<Shouter>(), nullptr);
        EXPECT_EQ(plainObj->getComponent<Other>(), nullptr);
        EXPECT_EQ(loudObj->getComponent<Plain>(), static_cast<Plain*>(loud));
        EXPECT_EQ(loudObj->getComponent<Loud>(), loud);
        // Asserted rather than expected because the next line calls through the pointer.
        ASSERT_NE(loudObj->getComponent<Shouter>(), nullptr);
        EXPECT_EQ(loudObj->getComponent<Shouter>()->volume(), 11);
        EXPECT_EQ(loudObj->getComponent<Other>(), other);
        // Counts the derived Loud along with the exact Plain.
        EXPECT_EQ(w().findObjectsOfType<Plain>().size(), 2u);
        EXPECT_EQ(w().findObjectsOfType<Loud>().size(), 1u);
        EXPECT_EQ(w().findObjectOfType<Other>(), other);
    }
}

TEST_F(LookupTest, LookupsOverSeveralTypesKeepCreationOrderAndSkipTheInactiveAndTheDead) {
    // Made interleaved, so the kinds of Plain come from two types in turn.
    GameObject* o = w().createObject("o");
    Loud* l1 = w().createObject("l1")->addComponent<Loud>();
    Plain* p1 = o->addComponent<Plain>();
    Loud* l2 = w().createObject("l2")->addComponent<Loud>();
    Plain* p2 = w().createObject("p2")->addComponent<Plain>();
    // The order is that of the components, not of their objects: o was created first, but its p1
    // was added after l1.
    EXPECT_EQ(w().findObjectsOfType<Plain>(), (std::vector<Plain*>{l1, p1, l2, p2}));
    EXPECT_EQ(w().findObjectOfType<Plain>(), l1);
    l1->gameObject().setActive(false);
    EXPECT_EQ(w().findObjectsOfType<Plain>(), (std::vector<Plain*>{p1, l2, p2}));
    EXPECT_EQ(w().findObjectOfType<Plain>(), p1);
    // Passing true lets the inactive l1 back in, and it regains first place, so being switched off
    // did not cost it its position.
    EXPECT_EQ(w().findObjectsOfType<Plain>(true).size(), 4u);
    EXPECT_EQ(w().findObjectOfType<Plain>(true), l1);
    // Destroys the component alone; its object o lives on and takes p3 below. The lookups drop p1
    // before any frame has run.
    w().destroy(p1);
    EXPECT_EQ(w().findObjectsOfType<Plain>(), (std::vector<Plain*>{l2, p2}));
    EXPECT_EQ(w().findObjectOfType<Plain>(), l2);
    frames(1);  // freed and swept; a new one takes the freed slot and comes last
    Plain* p3 = o->addComponent<Plain>();
    EXPECT_EQ(w().findObjectsOfType<Plain>(), (std::vector<Plain*>{l2, p2, p3}));
    // l1 is a Shouter too and older, but it is still inactive, so l2 is the first match.
    EXPECT_EQ(w().findObjectOfType<Shouter>(), static_cast<Shouter*>(l2));
    EXPECT_EQ(w().findObjectsOfType<Other>().size(), 0u);
}

}  // namespace
