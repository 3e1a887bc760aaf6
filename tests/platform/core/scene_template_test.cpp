// Scenes and templates as data, clones, find by name, persistent objects.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/field_io.hpp"
#include "support/engine_fixture.hpp"

using namespace platform;

namespace {

// Builds objects from JSON scenes and templates and checks names, placement, references, bound
// calls and what survives a scene change. This component carries one field of each kind that data
// can fill, plus counters that its methods raise so a test can see what reached it. SetUp
// registers it and stores one template that most of the clone tests share. The last tests feed in
// wrong data and expect a log line or a refusal while the rest of the object is still built.
class Holder : public Component {
public:
    ObjectRef target;
    ComponentRef<Holder> peer;
    int value = 0;
    std::string label;
    EventBinding onFire;
    int awakes = 0;
    int received = 0;
    std::string text;
    void awake() override { ++awakes; }
    // Passes its own object along as the argument of the invoke, beside the arguments that the
    // data gives for each bound call.
    void fire() { onFire.invoke(&gameObject()); }
    // Adds instead of assigning, so a call delivered twice would read 6 rather than 3.
    void receive(int v) { received += v; }
    void receiveText(std::string t) { text = std::move(t); }
};

class SceneTemplateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Only the names listed here can be used from data. awakes, received and text are left
        // out, so what they hold comes from calls, not from JSON.
        registry()
            .add<Holder>("Holder")
            .field("target", &Holder::target)
            .field("peer", &Holder::peer)
            .field("value", &Holder::value)
            .field("label", &Holder::label)
            .field("onFire", &Holder::onFire)
            .method("Fire", &Holder::fire)
            .method("Receive", &Holder::receive)
            .method("ReceiveText", &Holder::receiveText);
        // "#inner" names the child by its id, not by its name. The same text fills both fields:
        // target gets the object, peer the Holder on it.
        resource("Prefabs/Pop Up", R"({"name":"Pop Up","position":[1,2,0],"components":[
            {"type":"Holder","value":7,"target":"#inner","peer":"#inner"}],
            "children":[{"name":"Inner","id":"inner","components":[{"type":"Holder","value":1}]}]})");
    }
};

TEST_F(SceneTemplateTest, CloneIsNamedKeepsLocalPlacementAndPointsInsideItself) {
    auto* parent = w().createObject("Canvas");
    // Moves the parent well away from the origin, so that keeping the local place and keeping the
    // world place would give different numbers below.
    parent->transform().setLocalPosition({100, 0, 0});
    GameObject* a = w().instantiate("Prefabs/Pop Up", parent);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Pop Up(Clone)");
    EXPECT_EQ(a->transform().localPosition(), (Vec3{1, 2, 0}));
    auto* h = a->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->awakes, 1);
    GameObject* inner = a->transform().find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(h->target.get(), inner) << "a reference inside the template points into the copy";
    EXPECT_EQ(h->peer.get(), inner->getComponent<Holder>());
    EXPECT_EQ(w().find("Pop Up(Clone)"), a);
    EXPECT_EQ(w().find("Pop Up"), nullptr) << "templates are not findable";
}

TEST_F(SceneTemplateTest, TemplateChangedAtRunTimeChangesLaterCopiesAndIsNeverAwake) {
    GameObject* t = w().templateObject("Prefabs/Pop Up");
    ASSERT_NE(t, nullptr);
    // This is the template itself, not a copy, so writing to its fields changes what later copies
    // are made from.
    auto* th = t->getComponent<Holder>();
    ASSERT_NE(th, nullptr);
    EXPECT_EQ(th->awakes, 0);
    EXPECT_EQ(th->value, 7);
    GameObject* first = w().instantiate("Prefabs/Pop Up");
    th->value = 9;
    GameObject* second = w().instantiate("Prefabs/Pop Up");
    // The first copy was made before the change and keeps 7, so copies do not share field values
    // with the template.
    EXPECT_EQ(first->getComponent<Holder>()->value, 7);
    EXPECT_EQ(second->getComponent<Holder>()->value, 9);
    frames(2);
    EXPECT_EQ(th->awakes, 0);
}

TEST_F(SceneTemplateTest, MissingOrMalformedTemplateGivesNone) {
    resource("Prefabs/Broken", "{not json");
    // Set up before the failing calls so that their log lines are caught.
    LogCapture cap;
    EXPECT_EQ(w().instantiate("Prefabs/Nope"), nullptr);
    EXPECT_EQ(w().instantiate("Prefabs/Broken"), nullptr);
    EXPECT_EQ(w().instantiate("prefabs/pop up"), nullptr) << "paths are case-sensitive";
    EXPECT_TRUE(cap.contains("Prefabs/Broken"));
}

TEST_F(SceneTemplateTest, BoundCallsFromDataReachTheirTargetsWithArguments) {
    // Both ids are used before the objects that carry them appear, so references must be resolved
    // after the whole list is built. The arguments cover a number, a text and a boolean, and
    // SetActive is aimed at Panel, which has no components.
    scene("Bind", R"({"objects":[
        {"name":"Button","components":[{"type":"Holder","onFire":[
            {"target":"#recv","method":"Receive","arg":3},
            {"target":"#recv","method":"ReceiveText","arg":"hi"},
            {"target":"#panel","method":"SetActive","arg":false}]}]},
        {"name":"Receiver","id":"recv","components":[{"type":"Holder"}]},
        {"name":"Panel","id":"panel"}]})");
    w().loadScene("Bind");
    frames(1);
    w().find("Button")->sendMessage("Fire");
    auto* r = w().find("Receiver")->getComponent<Holder>();
    EXPECT_EQ(r->received, 3);
    EXPECT_EQ(r->text, "hi");
    // The bound SetActive(false) has switched Panel off, and find passes over inactive objects.
    EXPECT_EQ(w().find("Panel"), nullptr);
}

TEST_F(SceneTemplateTest, SceneChangeKeepsPersistentObjectsWithTheirRoutines) {
    // Placed starts from the template and replaces parts of it: value 7 becomes 42 and position
    // (1, 2, 0) becomes (5, 5, 0). Its given name is used as it stands, without "(Clone)".
    scene("First", R"({"objects":[
        {"name":"Keeper","persistent":true,"components":[{"type":"Holder"}],"children":[{"name":"KeeperChild"}]},
        {"name":"Local","components":[{"type":"Holder"}]},
        {"template":"Prefabs/Pop Up","name":"Placed","position":[5,5,0],"override":{"Holder":{"value":42}}}]})");
    scene("Second", R"({"objects":[{"name":"Other"}]})");
    w().loadScene("First");
    frames(1);
    EXPECT_EQ(w().find("Placed")->getComponent<Holder>()->value, 42);
    EXPECT_EQ(w().find("Placed")->transform().localPosition(), (Vec3{5, 5, 0}));
    auto* keeper = w().find("Keeper")->getComponent<Holder>();
    int ticks = 0;
    keeper->startRoutine([](int* t) -> Routine {
        for (;;) {
            co_await nextFrame();
            ++*t;
        }
    }(&ticks));
    // A weak handle, since Local is freed by the scene change and a plain pointer could not be
    // tested afterwards.
    ObjectRef local = w().find("Local");
    w().loadScene("Second");
    EXPECT_TRUE(local) << "the load takes effect at the next frame";
    frames(1);
    EXPECT_FALSE(local);
    EXPECT_EQ(w().sceneName(), "Second");
    // The child has no "persistent" key of its own; it stays because its parent does.
    EXPECT_NE(w().find("KeeperChild"), nullptr);
    EXPECT_NE(w().find("Other"), nullptr);
    // Counting from here checks that the routine still runs once per frame after the change,
    // whatever it did during it.
    int before = ticks;
    frames(2);
    EXPECT_EQ(ticks, before + 2);
}

TEST_F(SceneTemplateTest, FindSkipsInactiveObjectsAndSeesAnyDepth) {
    auto* a = w().createObject("A");
    auto* b = w().createObject("B", a);
    w().createObject("Deep", b);
    EXPECT_NE(w().find("Deep"), nullptr);
    b->setActive(false);
    // Deep was never switched off itself; an inactive parent is enough to hide it.
    EXPECT_EQ(w().find("Deep"), nullptr);
    EXPECT_EQ(w().find("B"), nullptr);
}

TEST_F(SceneTemplateTest, BadSceneDataIsLoggedNotFatal) {
    scene(
        "Bad",
        R"({"objects":[{"name":"X","components":[{"type":"NoSuchType"},{"type":"Holder","nofield":1,"value":"text"}]}]})");
    LogCapture cap;
    w().loadScene("Bad");
    frames(1);
    // X exists although one component type is unknown and the other component has two bad keys, so
    // each fault costs only its own part.
    ASSERT_NE(w().find("X"), nullptr);
    EXPECT_TRUE(cap.contains("unknown component type NoSuchType"));
    EXPECT_TRUE(cap.contains("has no field nofield"));
    EXPECT_TRUE(cap.contains("bad value for Holder.value"));
    w().loadScene("Missing");
    frames(1);
    EXPECT_TRUE(cap.contains("scene not found: Missing"));
}

// Keys of the wrong kind (found by fuzzing: the reads threw and ended the
// program) are skipped with a log line; the object is still built.
TEST_F(SceneTemplateTest, KeysOfTheWrongKindAreSkippedWithALogLine) {
    scene("Odd", R"({"objects":[{"name":5,"persistent":"yes","components":[{"type":"Holder","value":3}]}]})");
    LogCapture cap;
    w().loadScene("Odd");
    frames(1);
    // The name 5 is not usable, so the object gets the default name and is found under that.
    const GameObject* o = w().find("GameObject");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getComponent<Holder>()->value, 3);
    EXPECT_TRUE(cap.contains("scene Odd: an object name is not a text; named GameObject"));
    EXPECT_TRUE(cap.contains("scene Odd: \"persistent\" of GameObject is not true or false"));
    // The same rule for templates: the bad name falls back to the default first, and "(Clone)" is
    // then added as usual.
    resource("Prefabs/Odd", R"({"name":[1],"persistent":1})");
    GameObject* t = w().instantiate("Prefabs/Odd");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "GameObject(Clone)");
}

// A number that the field cannot hold is a bad value, not a wrapped or
// infinite one.
TEST(FieldRead, NumbersPastTheFieldsRangeAreRefused) {
    const LoadContext ctx;
    int i = 7;
    float f = 7;
    bool b = false;
    Vec3 v{1, 2, 3};
    Value any;
    // One above the largest 32-bit int, one below the smallest, and the largest unsigned 64-bit
    // value, which a plain cast to int would turn into -1.
    for (const char* text : {"2147483648", "-2147483649", "18446744073709551615"}) {
        const auto j = nlohmann::json::parse(text);
        EXPECT_FALSE(readField(j, i, ctx)) << text;
        EXPECT_FALSE(readField(j, b, ctx)) << text;
        EXPECT_FALSE(readField(j, any, ctx)) << text;
    }
    // The text parses well as a double, but a float ends near 3.4028e38, so narrowing it would
    // give infinity.
    EXPECT_FALSE(readField(nlohmann::json::parse("1e39"), f, ctx));
    // One bad component is enough to refuse the whole vector, even though 1 and 2 would fit.
    EXPECT_FALSE(readField(nlohmann::json::parse("[1, 2, -1e300]"), v, ctx));
    // The starting values are still there: a refused read leaves its target as it was.
    EXPECT_EQ(i, 7);
    EXPECT_EQ(f, 7.0f);
    EXPECT_EQ(v, (Vec3{1, 2, 3}));
    // The limit itself is in range, which pins the check to the exact edge: this passes and one
    // less is refused above.
    EXPECT_TRUE(readField(nlohmann::json::parse("-2147483648"), i, ctx));
    EXPECT_EQ(i, INT32_MIN);
    // Just under the float limit, so large numbers are not refused merely for being large.
    EXPECT_TRUE(readField(nlohmann::json::parse("3.4e38"), f, ctx));
}

}  // namespace
