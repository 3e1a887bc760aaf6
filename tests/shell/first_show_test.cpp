// FirstShow: shown until its key has been seen once; a press can remove it.
#include <gtest/gtest.h>

#include "platform/core/registry.hpp"
#include "shell/first_scene.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using tussle::FirstShow;

class FirstShowTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        tussle::registerFirstScene();
    }
    FirstShow* show(const char* key) {
        FirstShow* f = make<FirstShow>("Hint");
        f->HasKey = key;
        return f;
    }
};

TEST_F(FirstShowTest, OnlyTheFirstOfTwoWithOneKeyStays) {
    FirstShow* a = show("SeenHint");
    FirstShow* b = show("SeenHint");
    platform::ComponentRef<FirstShow> ra(a), rb(b);
    world->runStarts();
    endFrame();
    EXPECT_NE(ra.get(), nullptr);
    EXPECT_EQ(rb.get(), nullptr);
    EXPECT_EQ(platform::prefs().getInt("SeenHint", 0), 1);
    // Next run: the key exists, the hint goes at once.
    platform::ComponentRef<FirstShow> rc(show("SeenHint"));
    world->runStarts();
    endFrame();
    EXPECT_EQ(rc.get(), nullptr);
}

}  // namespace
