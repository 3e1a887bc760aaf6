// Lookups of components by class: base classes, derived classes and
// interfaces, asked again after the answer is kept.
#include <gtest/gtest.h>

#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

class Shouter {
public:
    virtual ~Shouter() = default;
    virtual int volume() const = 0;
};
class Plain : public Component {};
class Loud : public Plain, public Shouter {
public:
    int volume() const override { return 11; }
};
class Other : public Component {};

class LookupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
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
        ASSERT_NE(loudObj->getComponent<Shouter>(), nullptr);
        EXPECT_EQ(loudObj->getComponent<Shouter>()->volume(), 11);
        EXPECT_EQ(loudObj->getComponent<Other>(), other);
        EXPECT_EQ(w().findObjectsOfType<Plain>().size(), 2u);
        EXPECT_EQ(w().findObjectsOfType<Loud>().size(), 1u);
        EXPECT_EQ(w().findObjectOfType<Other>(), other);
    }
}

}  // namespace
