// A message sent again and again through a KeptMessage reaches exactly the
// components sendMessage would reach: the receivers it keeps follow every
// component that joins or leaves the object and every method registered
// later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

std::vector<std::string> g_heard;

class Ear : public Component {
public:
    std::string tagName = "ear";
    ComponentRef<Ear> destroyOnPing;
    void ping(float v) {
        g_heard.push_back(tagName + ":" + std::to_string(int(v)));
        if (Ear* e = destroyOnPing.get()) world().destroy(e);
    }
};
class Deaf : public Component {
public:
    void ping() { g_heard.push_back("deaf"); }
};
class Singer : public Component {
public:
    Routine sing(float) {
        g_heard.push_back("sing");
        co_return;
    }
};

class KeptMessageTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registry().add<Ear>("Ear").method("Ping", &Ear::ping);
        registry().add<Deaf>("Deaf");
        registry().add<Singer>("Singer").routine("Ping", &Singer::sing);
        g_heard.clear();
    }
    std::vector<std::string> heard(KeptMessage& m, GameObject& o, float v) {
        g_heard.clear();
        m.send(o, Value(v));
        return g_heard;
    }
};

using Heard = std::vector<std::string>;

TEST_F(KeptMessageTest, ReceiversFollowTheObjectsComponentsAndTheRegistry) {
    GameObject* o = w().createObject("o");
    auto* a = o->addComponent<Ear>();
    a->tagName = "a";
    o->addComponent<Deaf>();
    KeptMessage ping("Ping");
    EXPECT_EQ(heard(ping, *o, 1), (Heard{"a:1"}));
    EXPECT_EQ(heard(ping, *o, 2), (Heard{"a:2"}));

    auto* b = o->addComponent<Ear>();  // joins after the others
    b->tagName = "b";
    o->addComponent<Singer>();  // a routine of that name is started, as sendMessage does
    EXPECT_EQ(heard(ping, *o, 3), (Heard{"a:3", "b:3", "sing"}));

    // Destroyed by an earlier receiver during the send: not reached.
    a->destroyOnPing = b;
    EXPECT_EQ(heard(ping, *o, 4), (Heard{"a:4", "sing"}));
    frames(1);  // b is freed and leaves the object
    a->destroyOnPing = {};
    EXPECT_EQ(heard(ping, *o, 5), (Heard{"a:5", "sing"}));
    w().destroy(a);
    EXPECT_EQ(heard(ping, *o, 6), (Heard{"sing"}));

    // A method registered later is heard from then on.
    registry().add<Deaf>("Deaf").method("Ping", &Deaf::ping);
    EXPECT_EQ(heard(ping, *o, 7), (Heard{"deaf", "sing"}));

    // Sent to another object, or copied: the receivers are that object's.
    GameObject* other = w().createObject("other");
    other->addComponent<Ear>()->tagName = "c";
    EXPECT_EQ(heard(ping, *other, 8), (Heard{"c:8"}));
    KeptMessage copy = ping;
    EXPECT_EQ(heard(copy, *o, 9), (Heard{"deaf", "sing"}));
    // What sendMessage itself gives, for the same object.
    g_heard.clear();
    o->sendMessage("Ping", Value(9.f));
    EXPECT_EQ(g_heard, (Heard{"deaf", "sing"}));
}

}  // namespace
