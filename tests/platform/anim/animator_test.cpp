/*
 * Checks how a controller built from JSON drives an object over time. Objects get an animator,
 * frames are advanced by hand, and the pose, the current state and the messages sent are compared
 * with what the clip asks for. Clip events and alpha tracks both arrive as messages in one shared
 * list, so their order there matters. Later cases load controllers from resource files and run a
 * sprite clip beside a tween.
 */
#include "platform/anim/animator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../services/temp_folder.hpp"
#include "anim_fixture.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/register_render_ui.hpp"

namespace {

using anim_test::calls;
using anim_test::methodsCalled;
using platform::Animator;
using platform::AnimatorController;
using platform::GameObject;
using platform::Value;

// Open lists its events out of time order, with the one at 0.5 after the one at 1, and they still
// have to fire by time. Pressed gives no length, so its last key at 0.2 sets it.
const char* kPopupController = R"({
  "default": "Open",
  "states": {
    "Open":    { "length": 1,
                 "tracks": { "scale": { "x": [[0, 0], [1, 2]] }, "alpha": [[0, 0], [1, 1]] },
                 "events": [ { "time": 1, "method": "Hit" }, { "time": 0.5, "method": "Opened", "arg": 7 } ] },
    "Idle":    { "length": 0.5, "loop": true,
                 "events": [ { "time": 0, "method": "Tick" }, { "time": 0.25, "method": "Hit" } ] },
    "Pressed": { "tracks": { "position": { "y": [[0, 0], [0.2, -1]] } } }
  },
  "transitions": [ { "from": "Idle", "to": "Pressed", "trigger": "pressed" } ]
})";

// Plays another state from inside an animation event.
class Switcher : public platform::Component {
public:
    void opened() {
        calls().push_back({name(), "Opened", {}});
        getComponent<Animator>()->play("Pressed");
    }
};

class AnimatorTest : public anim_test::AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        // The registry and the named controllers outlast a single test, so they are filled once
        // per run; the static flag is shared by all tests of this class.
        static bool registered = false;
        if (!registered) {
            registered = true;
            platform::registry().add<Switcher>("AnimSwitcher").method("Opened", &Switcher::opened);
            auto c = AnimatorController::fromJson(nlohmann::json::parse(kPopupController), "Test/Popup");
            ASSERT_TRUE(c);
            AnimatorController::add("Test/Popup", c);
        }
    }

    Animator* animated(const std::string& name, const std::string& defaultState = {}) {
        GameObject* o = make(name);
        auto* a = o->addComponent<Animator>();
        // Set before the controller, because setController() starts the default state at once.
        // Left empty, the controller's own default, Open, is played.
        a->defaultState = defaultState;
        a->setController("Test/Popup");
        return a;
    }

    int count(const std::string& method) const {
        auto m = methodsCalled();
        return int(std::count(m.begin(), m.end(), method));
    }
};

TEST_F(AnimatorTest, DefaultStatePlaysWhenEnabledAndTracksMoveTheObject) {
    Animator* a = animated("popup");
    EXPECT_TRUE(a->isInState("Open"));
    EXPECT_EQ(a->transform().localScale().x, 0);  // the first pose is on at once
    frames(2, 0.25f);
    EXPECT_NEAR(a->transform().localScale().x, 1, 1e-5f);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-6f);
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls().front().method, "SetAlpha");  // the alpha track goes out as a message
    // This frame also fires Opened with 7, so finding 0.5 last means the pose is sent after the
    // events.
    EXPECT_NEAR(platform::valueAsFloat(calls().back().arg), 0.5f, 1e-5f);
    // A clip that does not loop holds its last pose and stays in its state.
    frames(8, 0.25f);
    EXPECT_EQ(a->transform().localScale().x, 2);
    EXPECT_EQ(a->currentState(), "Open");
    // Ten frames of 0.25 s are 2.5 lengths of the clip: the time keeps counting although the pose
    // stopped at the end.
    EXPECT_NEAR(a->normalizedTime(), 2.5f, 1e-6f);
    // Re-activation plays the default state from its start.
    a->gameObject().setActive(false);
    a->gameObject().setActive(true);
    EXPECT_EQ(a->normalizedTime(), 0);
    EXPECT_EQ(a->transform().localScale().x, 0);
}

// Controllers and the missing-state reports are kept for the whole run: names
// made fresh for each run keep repeated runs apart.
std::string fresh(const std::string& name) {
    static int run = 0;
    return name + std::to_string(++run);
}

TEST_F(AnimatorTest, PlayStartsAStateByNameAndAnUnknownStateChangesNothing) {
    platform::LogCapture log;
    const std::string unknown = fresh("big_bomb_birth");
    Animator* a = animated("piece");
    frames(1, 0.25f);
    a->play("Pressed");
    EXPECT_TRUE(a->isInState("Pressed"));
    frames(1, 0.1f);
    EXPECT_NEAR(a->transform().localPosition().y, -0.5f, 1e-5f);
    a->play(unknown);
    a->play(unknown);
    animated("other")->play(unknown);
    EXPECT_TRUE(a->isInState("Pressed"));
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5f);
    auto lines = log.lines();
    // Three failed requests from two animators leave one line: the report is made once for the
    // controller and state name, not per call or per animator.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "animator controller Test/Popup has no state " + unknown), 1);
}

TEST_F(AnimatorTest, EventsOfALoopFireOncePerPassWhateverTheFrameLength) {
    for (float dt : {0.125f, 0.25f, 0.5f, 0.75f, 1.5f, 3.f}) {
        SCOPED_TRACE("frame length " + std::to_string(dt));
        Animator* a = animated("idle", "Idle");
        // The six Ticks counted below include the first pass's, so starting the state must leave
        // its event at time 0 for the first frame instead of sending it here.
        calls().clear();
        // The lengths in the list are all exact in binary and divide 3 evenly, so the frame count
        // is not cut short: 0.75 gives 4 frames, and 3 gives one frame that runs through all six
        // passes.
        frames(int(3 / dt), dt);  // six passes of 0.5 s; the seventh's start is not reached
        EXPECT_EQ(count("Tick"), 6);
        EXPECT_EQ(count("Hit"), 6);
        auto m = methodsCalled();
        for (size_t i = 0; i < m.size(); ++i) EXPECT_EQ(m[i], i % 2 == 0 ? "Tick" : "Hit") << i;
        EXPECT_NEAR(a->normalizedTime(), 6, 1e-4f);
        // Left alive, this animator would go on sending Tick and Hit during the next length's
        // frames.
        world.destroyImmediate(&a->gameObject());
    }
}

TEST_F(AnimatorTest, EventsFireInTheFrameThatReachesTheirTimeAndOnlyOnce) {
    animated("popup");
    frames(1, 0.25f);
    EXPECT_EQ(count("Opened"), 0);
    frames(1, 0.25f);
    ASSERT_EQ(count("Opened"), 1);
    auto it =
        std::find_if(calls().begin(), calls().end(), [](const anim_test::Call& c) { return c.method == "Opened"; });
    EXPECT_EQ(platform::valueAsInt(it->arg), 7);
    frames(10, 0.25f);
    EXPECT_EQ(count("Opened"), 1);
    EXPECT_EQ(count("Hit"), 1);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsThatFramesEvents) {
    GameObject* o = world.createObject("popup");
    // The object has no Probe, so the alpha messages are not recorded and Opened is the sole
    // entry.
    o->addComponent<Switcher>();
    auto* a = o->addComponent<Animator>();
    a->setController("Test/Popup");
    frames(1, 1.5f);  // reaches both events of "Open"
    EXPECT_EQ(methodsCalled(), (std::vector<std::string>{"Opened"}));
    EXPECT_TRUE(a->isInState("Pressed"));
}

TEST_F(AnimatorTest, TriggerTakesTheTransitionOutOfTheCurrentStateOnly) {
    Animator* a = animated("node", "Idle");
    a->setTrigger("other");
    EXPECT_TRUE(a->isInState("Idle"));
    a->setTrigger("pressed");
    EXPECT_TRUE(a->isInState("Pressed"));
    a->play("Open");
    a->setTrigger("pressed");  // no transition out of "Open"
    EXPECT_TRUE(a->isInState("Open"));
}

TEST_F(AnimatorTest, RegisteredByNameWithItsFieldsAndMethods) {
    GameObject* t = world.createTemplate("Test/PopupTemplate", "Popup");
    auto* ta = static_cast<Animator*>(t->addComponent("Animator"));
    ASSERT_NE(ta, nullptr);
    platform::LoadContext ctx;
    const platform::TypeInfo& type = ta->type();
    // The fields are set on the template by name, as text, and the instance takes them over: it
    // starts in Idle and not in the controller's default.
    ASSERT_TRUE(type.field("controller")->read(*ta, "Test/Popup", ctx));
    ASSERT_TRUE(type.field("defaultState")->read(*ta, "Idle", ctx));
    GameObject* o = world.instantiate("Test/PopupTemplate");
    auto* a = o->getComponent<Animator>();
    EXPECT_TRUE(a->isInState("Idle"));
    o->sendMessage("SetTrigger", Value(std::string("pressed")));
    EXPECT_TRUE(a->isInState("Pressed"));
    o->sendMessage("Play", Value(std::string("Open")));
    EXPECT_TRUE(a->isInState("Open"));
}

TEST_F(AnimatorTest, ControllersFromFilesAreSharedAndBadOnesAreReportedOnce) {
    services_test::TempFolder assets;
    const std::string dir = fresh("Anim");
    const std::string item = dir + "/Item", broken = dir + "/Broken";
    const std::string wrong = dir + "/Wrong", missing = dir + "/Missing";
    std::filesystem::create_directories(assets.path() / "resources" / dir);
    auto file = [&](const std::string& path) { return assets.path() / "resources" / (path + ".json"); };
    services_test::writeFile(file(item), kPopupController);
    services_test::writeFile(file(broken), R"({"states": {"Open": {"length": )");
    services_test::writeFile(file(wrong), R"({"default": "Gone", "states": {"Open": {"length": 1}}})");
    // Controller paths are looked up under resources in this folder, with .json added, so it has
    // to be set before the first setController() on a file.
    world.setAssetsDir(assets.path());
    platform::LogCapture log;

    Animator* a = animated("a");
    Animator* b = animated("b");
    a->setController(item);
    b->setController(item);
    ASSERT_NE(a->controller(), nullptr);
    EXPECT_EQ(a->controller(), b->controller());
    EXPECT_TRUE(b->isInState("Open"));

    for (const std::string& path : {broken, wrong, missing}) {
        SCOPED_TRACE(path);
        // On the first pass both animators still hold the Item controller; a failed load must
        // clear it, so that play() finds no Open state to start.
        a->setController(path);
        b->setController(path);
        EXPECT_EQ(a->controller(), nullptr);
        a->play("Open");
        EXPECT_EQ(a->currentState(), "");
    }
    auto lines = log.lines();
    auto mentions = [&](const std::string& s) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    // Each path was asked for by two animators, and the failure is remembered so that the second
    // request stays silent.
    EXPECT_EQ(mentions(broken), 1);
    EXPECT_EQ(mentions(wrong), 1);
    EXPECT_EQ(mentions("animator controller not found: " + missing), 1);
}

// A sprite-scale clip pulses the drawn picture and leaves the object's own
// scale to whatever else drives it (here a tween growing it threefold); at
// its end it hands over to a still state by an event.
TEST_F(AnimatorTest, SpriteScaleTrackPulsesThePictureWhileATweenGrowsTheObject) {
    platform::registerRenderUiComponents();
    auto c = AnimatorController::fromJson(nlohmann::json::parse(R"({
      "states": {
        "idle": { "length": 0, "tracks": { "spriteScale": { "x": [[0, 1]], "y": [[0, 1]] } } },
        "birth": { "length": 0.5,
                   "tracks": { "spriteScale": { "x": [[0, 0.25], [0.25, 1.5], [0.5, 1]], "y": [[0, 0.5], [0.5, 1]] } },
                   "events": [ { "time": 0.5, "method": "Play", "arg": "idle" } ] } } })"),
                                          "Test/Birth");
    ASSERT_TRUE(c);
    // A sprite scale has no z track; naming one refuses the whole controller.
    EXPECT_FALSE(AnimatorController::fromJson(
        nlohmann::json::parse(R"({"states": {"s": {"tracks": {"spriteScale": {"z": [[0, 1]]}}}}})"), "Test/Bad"));

    GameObject* o = make("piece", false);
    auto* sprite = o->addComponent<platform::SpriteRenderer>();
    auto* a = o->addComponent<Animator>();
    a->setController(c);
    // This controller names no default state, so the clip is started by hand.
    a->play("birth");
    EXPECT_EQ(sprite->drawScale.x, 0.25f);  // the first pose is on at once
    EXPECT_EQ(sprite->drawScale.y, 0.5f);
    tweens.scaleTo(o, {3, 3, 3}, 0.5f);
    frames(5, 0.05f);
    // After 0.25 s x is on its middle key of 1.5, while y is halfway from 0.5 to 1.
    EXPECT_NEAR(sprite->drawScale.x, 1.5f, 1e-4f);
    EXPECT_NEAR(sprite->drawScale.y, 0.75f, 1e-4f);
    EXPECT_GT(o->transform().localScale().x, 1.5f);
    // Eleven frames make 0.55 s, one past the end, so rounding in the summed steps cannot keep the
    // event at 0.5 from being reached. The event sends Play with "idle", whose single keys put the
    // picture back to 1.
    frames(6, 0.05f);
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_EQ(sprite->drawScale.x, 1);
    EXPECT_EQ(sprite->drawScale.y, 1);
    EXPECT_NEAR(o->transform().localScale().x, 3, 1e-4f);
}

}  // namespace
