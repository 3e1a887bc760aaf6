// The popup system: the open list, the board hold, timed closes, the
// information popups and their shipped templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/outside/remote_config.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "services/language.hpp"
#include "shell/first_scene.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"
#include "support/engine_fixture.hpp"

namespace {

using platform::GameObject;
using platform::ObjectRef;
using tussle::Manager;
using tussle::Popup;
using tussle::PopupManager;

// These paths resolve through the link to the shipped Prefabs/Map folder that SetUp makes, so the
// tests open the real templates.
constexpr const char* kInfo = "Prefabs/Map/InfoPopup";
constexpr const char* kMini = "Prefabs/Map/MiniInfoPopup";
constexpr const char* kToast = "Prefabs/Map/InfoPopupAutoClose";

// One second of headless frames (1/60 s each).
constexpr int kSecond = 60;

// Holds what an opener needs: the two managers and an object named "Canvas", under which the
// opened copies are placed.
const char* kSceneWithCanvas = R"({ "objects": [
  { "name": "Manager", "persistent": true, "components": [ { "type": "Manager" } ] },
  { "name": "PopupManager", "persistent": true, "components": [ { "type": "PopupManager" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas", "referenceWidth": 1080, "referenceHeight": 1920,
                                        "matchWidthOrHeight": 1 } ] } ] })";

// The same managers without a canvas, so that an opener fails for want of a parent and not for
// want of a manager.
const char* kSceneWithoutCanvas = R"({ "objects": [
  { "name": "Manager", "persistent": true, "components": [ { "type": "Manager" } ] },
  { "name": "PopupManager", "persistent": true, "components": [ { "type": "PopupManager" } ] },
  { "name": "Board" } ] })";

// A bare window: a full-screen root with a Popup and a touch layer.
std::string windowTemplate(const std::string& name, const std::string& popupFields = "",
                           const std::string& extraComponents = "") {
    // Both extra strings are pasted in as they are, after an existing field or component, so a
    // string that is not empty must begin with a comma, as in , "AutoClose": true.
    return R"({ "name": ")" + name + R"(", "components": [
      { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": "#00000080" },
      { "type": "Popup")" +
           popupFields + R"( })" + extraComponents + R"( ] })";
}

class PopupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = testsupport::freshDir("popup-data");
        // The folder is set before the preferences are loaded, so they are read from a fresh
        // directory and nothing stored by another test shows up.
        platform::setDataFolder(data);
        platform::prefs().load();
        // A remote configuration that never answers: its defaults would
        // otherwise overwrite the message-board texts mid-test.
        platform::setRemoteConfig(std::make_unique<platform::FakeRemoteConfig>());
        // The scenes and templates name these components by their "type" string, so they are
        // registered before anything is loaded.
        tussle::registerManager();
        tussle::registerPopupManager();
        tussle::registerPopup();
        tussle::registerLanguage();

        // The shipped information popups, next to the test's own templates.
        std::filesystem::create_directories(assets / "resources" / "Prefabs");
        // The parent directory has to exist before the link is made, while the link's own name
        // must still be free.
        std::filesystem::create_directory_symlink(std::filesystem::path(TUSSLE_ASSETS_DIR) / "resources/Prefabs/Map",
                                                  assets / "resources/Prefabs/Map");
        // The language test compares real translations, so the shipped texts are linked in too.
        std::filesystem::create_directory_symlink(std::filesystem::path(TUSSLE_ASSETS_DIR) / "texts", assets / "texts");
        // Plain and Other differ in name alone, which lets a test tell two open windows apart.
        resource("Popups/Plain", windowTemplate("Plain"));
        resource("Popups/Other", windowTemplate("Other"));
        resource("Popups/Timed", windowTemplate("Timed", R"(, "AutoClose": true, "AutoCloseSeconds": 0.5)"));
        resource("Popups/Lifetime",
                 R"({ "name": "Lifetime", "components": [ { "type": "AutoClose", "second": 0.5 } ] })");
        // Two windows that differ, apart from the name, in TouchDestroy alone, so a different
        // result after a tap can be put down to that field.
        for (bool touch : {false, true})
            resource(touch ? "Popups/Touchy" : "Popups/Steady",
                     windowTemplate(touch ? "Touchy" : "Steady", "",
                                    std::string(R"(, { "type": "InfoPopup", "TouchDestroy": )") +
                                        (touch ? "true" : "false") + " }"));
    }

    // The order matters: the engine goes first, then the preferences are emptied and shut down
    // while their folder is still set, and the folder is deleted last. Deleting it earlier would
    // leave the preferences working on a directory that is gone.
    void TearDown() override {
        EngineTest::TearDown();
        platform::setRemoteConfig(nullptr);
        platform::prefs().deleteAll();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
    }

    void load(const char* sceneJson) {
        scene("Test", sceneJson);
        w().loadScene("Test");
        // One frame runs before the managers are looked up. A failed ASSERT here leaves load alone
        // and not the test that called it, which would then go on without a manager.
        frames(1);
        ASSERT_NE(Manager::instance, nullptr);
        ASSERT_NE(PopupManager::instance, nullptr);
    }

    GameObject* open(const std::string& path, float delay = 0) {
        // The empty title and body leave the shared message-board texts as they are.
        return PopupManager::instance->OpenPopup(path, "", "", delay);
    }

    // The manager's list may still hold references to destroyed objects. Such a reference tests
    // false and is left out; the order of the others is kept, since the tests compare it.
    static std::vector<ObjectRef> live(const std::vector<ObjectRef>& list) {
        std::vector<ObjectRef> out;
        for (const ObjectRef& r : list)
            if (r) out.push_back(r);
        return out;
    }
    std::vector<ObjectRef> openList() const { return live(PopupManager::instance->OpenedPopupList); }

    void tap(platform::Vec2 at) {
        // Press and release go into separate frames, so that they arrive as two steps, as from a
        // finger. The position is in screen coordinates.
        engine->injectedInput().pointer.push_back({platform::PointerPhase::Down, 0, at.x, at.y});
        frames(1);
        engine->injectedInput().pointer.push_back({platform::PointerPhase::Up, 0, at.x, at.y});
        frames(1);
    }

    bool pause() const { return Manager::instance->pause; }

    std::filesystem::path data;
};

// ---------------------------------------------------------------- the open list and the board hold

TEST_F(PopupTest, OpenListKeepsTheOrderOfOpeningAndDropsWhatCloses) {
    load(kSceneWithCanvas);
    // Held as ObjectRef and not as a plain pointer: the reference turns false once the object is
    // destroyed, which is how the tests see that a window has gone.
    ObjectRef a = open("Popups/Plain");
    ObjectRef b = open("Popups/Other");
    ObjectRef c = open("Popups/Plain");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->parent(), w().find("Canvas"));
    EXPECT_EQ(a->name(), "Plain(Clone)");
    // Two copies of one template are separate entries, so the list goes by object and not by path
    // or name.
    EXPECT_EQ(openList(), (std::vector<ObjectRef>{a, b, c}));

    // A closing popup leaves the list at once and its object goes when the close has played.
    b->getComponent<Popup>()->Close();
    EXPECT_EQ(openList(), (std::vector<ObjectRef>{a, c}));
    frames(kSecond / 2);
    EXPECT_FALSE(b);
    EXPECT_EQ(openList(), (std::vector<ObjectRef>{a, c}));

    // Hidden and shown again: listed again, at the end.
    a->setActive(false);
    EXPECT_EQ(openList(), (std::vector<ObjectRef>{c}));
    a->setActive(true);
    EXPECT_EQ(openList(), (std::vector<ObjectRef>{c, a}));
}

TEST_F(PopupTest, BoardStaysHeldWhileAnyPopupStaysOpen) {
    struct Way {
        const char* name;
        std::function<void(GameObject*)> close;
    };
    // The last two ways call no method of Popup. The list and the board hold must therefore also
    // be given up when the object is destroyed or switched off from outside.
    const std::vector<Way> ways = {
        {"Close", [](GameObject* p) { p->getComponent<Popup>()->Close(); }},
        {"CloseInfoPopup", [](GameObject* p) { p->getComponent<Popup>()->CloseInfoPopup(); }},
        {"CloseRewardPopup", [](GameObject* p) { p->getComponent<Popup>()->CloseRewardPopup(); }},
        {"Closeilk", [](GameObject* p) { p->getComponent<Popup>()->Closeilk(); }},
        {"destroyed", [](GameObject* p) { platform::world().destroy(p); }},
        {"hidden", [](GameObject* p) { p->setActive(false); }},
    };
    load(kSceneWithCanvas);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Checked at the start of a round, so a hold left over from the previous way of closing is
        // caught here.
        EXPECT_FALSE(pause());
        ObjectRef first = open("Popups/Plain");
        ObjectRef second = open("Popups/Other");
        EXPECT_TRUE(pause());

        // The older window goes first while the newer one stays. The hold must depend on what is
        // still open; simply clearing it at a close would release the board too early.
        way.close(first.get());
        frames(kSecond / 2);
        EXPECT_TRUE(pause()) << "one popup is still open";
        EXPECT_EQ(openList(), (std::vector<ObjectRef>{second}));

        way.close(second.get());
        frames(kSecond / 2);
        EXPECT_FALSE(pause());
        EXPECT_TRUE(openList().empty());
        // A hidden window is still alive after its round and has to be destroyed by hand, or it
        // would be carried into the next one.
        if (first) platform::world().destroy(first.get());
        if (second) platform::world().destroy(second.get());
        frames(1);
    }
}

TEST_F(PopupTest, CloseIsRefusedDuringTheUpgradeTutorialButItsVariantsClose) {
    load(kSceneWithCanvas);
    ObjectRef popup = open("Popups/Plain");
    Manager::instance->UpgradeTutorial = true;
    // Close does nothing while the flag is set. Half a second is long enough for a close to have
    // played, so a window still there was really refused.
    popup->getComponent<Popup>()->Close();
    frames(kSecond / 2);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(pause());

    // CloseInfoPopup does not look at the tutorial flag, which is still set here, and it gives up
    // the board hold as well.
    popup->getComponent<Popup>()->CloseInfoPopup();
    frames(kSecond / 2);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(pause());
}

TEST_F(PopupTest, NothingOpensDuringTheFirstMeetingDialogueExceptTheInformationPopups) {
    load(kSceneWithCanvas);
    // A marker value: the refused call below brings its own title, which must not reach the shared
    // texts.
    Manager::instance->MessageBoardTitle = "before";
    Manager::instance->OnlySpeechBubble = true;
    EXPECT_EQ(PopupManager::instance->OpenPopup("Popups/Plain", "title", "body", 2), nullptr);
    EXPECT_EQ(PopupManager::instance->OpenPopupLocal("Popups/Plain"), nullptr);
    EXPECT_EQ(Manager::instance->MessageBoardTitle, "before");
    EXPECT_EQ(w().find("Plain(Clone)"), nullptr);
    EXPECT_FALSE(pause());

    // The information popup opens although the flag is still set, and it holds the board like any
    // other.
    EXPECT_NE(Manager::instance->OpenInfoPopup("Quests", "Unlocked"), nullptr);
    EXPECT_TRUE(pause());
}

// ---------------------------------------------------------------- timed closes

TEST_F(PopupTest, CloseDelayBelongsToTheOpenedCopyNotToItsTemplate) {
    load(kSceneWithCanvas);
    ObjectRef timed = open("Popups/Plain", 0.5f);
    ObjectRef lasting = open("Popups/Plain", 0);
    ASSERT_TRUE(timed && lasting);
    // Writing the delay into the template instead of the copy would make the second window, opened
    // with a delay of 0, close as well.
    EXPECT_FALSE(w().templateObject("Popups/Plain")->getComponent<Popup>()->AutoClose);

    // 20 frames are about 0.33 s, short of the 0.5 s delay. With the 30 frames that follow it is
    // about 0.83 s, enough for the delay and the closing together.
    frames(kSecond / 3);
    EXPECT_TRUE(timed);
    frames(kSecond / 2);
    EXPECT_FALSE(timed);
    EXPECT_TRUE(lasting);

    // A later opening without a delay stays open too.
    ObjectRef later = open("Popups/Plain", 0);
    // Two seconds are four times the earlier delay, so a value left behind by the first opening
    // would show.
    frames(2 * kSecond);
    EXPECT_TRUE(lasting);
    EXPECT_TRUE(later);
    EXPECT_EQ(openList(), (std::vector<ObjectRef>{lasting, later}));
    EXPECT_TRUE(pause());
}

TEST_F(PopupTest, TimedWindowsGoAfterTheirTime) {
    struct Case {
        const char* name;
        std::function<GameObject*()> open;
    };
    // The functions are set up before the scene is loaded but look up the managers when they are
    // called, so they find the loaded ones.
    const std::vector<Case> cases = {
        {"template set to close itself", [this] { return open("Popups/Timed"); }},
        {"delay given to the opener", [this] { return open("Popups/Plain", 0.5f); }},
        {"auto-closing information popup",
         [] { return Manager::instance->OpenInfoPopupAutoClose("", "Last 5 Healt!", 0.5f); }},
        {"AutoClose helper",
         [] { return platform::world().instantiate("Popups/Lifetime", platform::world().find("Canvas")); }},
    };
    load(kSceneWithCanvas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRef popup = c.open();
        ASSERT_TRUE(popup);
        frames(kSecond / 3);
        EXPECT_TRUE(popup) << "closed too early";
        // Together with the first 20 frames this makes about 0.83 s, past the 0.5 s given to each
        // of the windows.
        frames(kSecond / 2);
        EXPECT_FALSE(popup) << "still open";
        EXPECT_FALSE(pause());
    }
}

// ---------------------------------------------------------------- no canvas, no template

TEST_F(PopupTest, WithoutCanvasNothingShowsAndTheFactIsLogged) {
    struct Opener {
        const char* name;
        std::function<GameObject*()> open;
    };
    const std::vector<Opener> openers = {
        {"OpenPopup", [] { return PopupManager::instance->OpenPopup(kInfo, "New title", "New text", 2); }},
        {"OpenPopupLocal", [] { return PopupManager::instance->OpenPopupLocal(kInfo); }},
        {"OpenInfoPopup", [] { return Manager::instance->OpenInfoPopup("New title", "New text"); }},
        {"OpenMiniInfoPopup", [] { return Manager::instance->OpenMiniInfoPopup("New title", "New text"); }},
        {"OpenInfoPopupAutoClose",
         [] { return Manager::instance->OpenInfoPopupAutoClose("New title", "New text", 1); }},
    };
    load(kSceneWithoutCanvas);
    // Known old texts, so that a change made by an opener that then shows nothing can be seen.
    Manager::instance->MessageBoardTitle = "Old title";
    Manager::instance->MessageBoardInfo = "Old text";
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        // A new capture in each round: the message has to come from this opener and not from one
        // before it.
        platform::LogCapture log;
        EXPECT_EQ(o.open(), nullptr);
        frames(2);
        EXPECT_TRUE(log.contains("the scene has no \"Canvas\""));
        EXPECT_EQ(w().find("InfoPopup(Clone)"), nullptr);
        EXPECT_TRUE(openList().empty());
        EXPECT_FALSE(pause());
        // An opener must find the canvas before it writes the shared texts. Otherwise a call that
        // showed nothing would still change what the next information popup says.
        EXPECT_EQ(Manager::instance->MessageBoardTitle, "Old title");
        EXPECT_EQ(Manager::instance->MessageBoardInfo, "Old text");
    }
}

TEST_F(PopupTest, MissingTemplateIsLoggedAndOpensNothing) {
    load(kSceneWithCanvas);
    // An empty path and a path without a template are handled alike: null is returned, a message
    // is logged, and neither the board nor the title is touched.
    for (const char* path : {"", "Popups/Nowhere"}) {
        SCOPED_TRACE(path);
        platform::LogCapture log;
        EXPECT_EQ(PopupManager::instance->OpenPopup(path, "t", "b", 0), nullptr);
        EXPECT_TRUE(log.contains("no popup template"));
        EXPECT_FALSE(pause());
        EXPECT_NE(Manager::instance->MessageBoardTitle, "t");
    }
}

// ---------------------------------------------------------------- information popups

TEST_F(PopupTest, InformationPopupsShowTheMessageBoardTextsAsPlainText) {
    struct Opener {
        const char* name;
        // The name of the copy tells which template was used, so an opener that picks the wrong
        // one fails even when its texts are right.
        const char* copyName;
        std::function<GameObject*(std::string, std::string)> open;
    };
    const std::vector<Opener> openers = {
        {"OpenInfoPopup", "InfoPopup(Clone)",
         [](std::string t, std::string b) { return Manager::instance->OpenInfoPopup(t, b); }},
        {"OpenMiniInfoPopup", "MiniInfoPopup(Clone)",
         [](std::string t, std::string b) { return Manager::instance->OpenMiniInfoPopup(t, b); }},
        {"OpenInfoPopupAutoClose", "InfoPopupAutoClose(Clone)",
         [](std::string t, std::string b) { return Manager::instance->OpenInfoPopupAutoClose(t, b, 5); }},
        {"OpenPopup", "InfoPopup(Clone)",
         [](std::string t, std::string b) { return PopupManager::instance->OpenPopup(kInfo, t, b, 0); }},
    };
    // Remote texts are outside input: markup must show as typed, never be read.
    const std::string title = "<b>Sale</b> & <color=red>50%</color>";
    // The line break, the tags and the {0} must all come through unchanged; reading the text as
    // markup or as a format string would alter it.
    const std::string body = "Line one\nLine <i>two</i> {0}";
    load(kSceneWithCanvas);
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        platform::LogCapture log;
        ObjectRef popup = o.open(title, body);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->name(), o.copyName);
        frames(kSecond / 2);
        // gtest evaluates the streamed part after a failure and not otherwise, so front() is not
        // called on an empty log.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();

        auto* info = popup->getComponent<tussle::InfoPopup>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->TitleText->getComponent<platform::Label>()->text, title);
        EXPECT_EQ(info->InfoText->getComponent<platform::Label>()->text, body);
        // Counts draw commands whose whole text equals the title or the body. Two means that both
        // are drawn once and uncut; text split at a tag or a line break would not be counted.
        int shown = 0;
        for (const platform::DrawCmd& cmd : engine->lastDrawList().cmds)
            if (cmd.kind == platform::DrawKind::Text && (cmd.text == title || cmd.text == body)) ++shown;
        EXPECT_EQ(shown, 2);

        platform::world().destroy(popup.get());
        frames(1);
    }
}

TEST_F(PopupTest, OpenersChangeTheSharedTextsOnlyWhenGivenOne) {
    load(kSceneWithCanvas);
    Manager& m = *Manager::instance;
    // Lets a frame pass before the label is read, and copies the text out before the window is
    // destroyed, because the label goes with it.
    auto shownTitle = [&](GameObject* popup) {
        frames(1);
        std::string text = popup->getComponent<tussle::InfoPopup>()->TitleText->getComponent<platform::Label>()->text;
        platform::world().destroy(popup);
        frames(1);
        return text;
    };
    m.MessageBoardTitle = "Remote title";
    m.MessageBoardInfo = "Remote text";
    // For OpenPopup an empty string means that no text is given, so the shared title stays.
    EXPECT_EQ(shownTitle(PopupManager::instance->OpenPopup(kInfo, "", "", 0)), "Remote title");
    EXPECT_EQ(m.MessageBoardInfo, "Remote text");
    // OpenInfoPopup marks a missing text with nullopt, which keeps the title while the body is
    // replaced. An empty string is a real value here and clears the shared text, as the last call
    // shows.
    EXPECT_EQ(shownTitle(m.OpenInfoPopup(std::nullopt, "Only the text")), "Remote title");
    EXPECT_EQ(m.MessageBoardInfo, "Only the text");
    EXPECT_EQ(shownTitle(m.OpenInfoPopup("", "")), "");
    EXPECT_EQ(m.MessageBoardInfo, "");
}

TEST_F(PopupTest, ButtonsOfTheInformationPopupCloseIt) {
    load(kSceneWithCanvas);
    for (const char* button : {"OkButton", "CloseButton"}) {
        SCOPED_TRACE(button);
        ObjectRef popup = Manager::instance->OpenInfoPopup("Purchase Failed!", "Please try again");
        frames(kSecond);  // the window has grown to full size
        GameObject* target = popup->transform().find(std::string("Window/") + button);
        ASSERT_NE(target, nullptr);
        // The result is dereferenced unchecked, so the button must already have its place on the
        // screen; the tap goes to its centre.
        tap(*platform::uiScreenCenter(target));
        frames(kSecond / 2);
        EXPECT_FALSE(popup);
        EXPECT_FALSE(pause());
    }
}

TEST_F(PopupTest, APressRemovesOnlyPopupsMadeToGoAtATouch) {
    load(kSceneWithCanvas);
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "TouchDestroy" : "steady");
        ObjectRef popup = open(touch ? "Popups/Touchy" : "Popups/Steady");
        frames(2);
        // The bare window fills the screen and this point is not on a button, so just the
        // TouchDestroy setting decides whether the window goes.
        tap({100, 100});
        EXPECT_EQ(bool(popup), !touch);
        // The steady window has survived the tap and is removed by hand, so that the check of the
        // board hold below applies to both rounds.
        if (popup) platform::world().destroy(popup.get());
        frames(1);
        EXPECT_FALSE(pause());
    }
    // The shipped small information popup goes at a touch.
    ObjectRef mini = Manager::instance->OpenMiniInfoPopup(std::nullopt, "There are not enough gems.");
    frames(2);
    tap({270, 480});
    EXPECT_FALSE(mini);
}

// ---------------------------------------------------------------- the rest of the family

TEST_F(PopupTest, AddBackgroundLaysADimLayerDirectlyBehindThePopup) {
    load(kSceneWithCanvas);
    ObjectRef popup = open("Popups/Plain");
    Popup* p = popup->getComponent<Popup>();
    p->AddBackground();
    ASSERT_TRUE(p->m_background);
    GameObject* bg = p->m_background.get();
    EXPECT_EQ(bg->name(), "PopupBackground");
    EXPECT_EQ(bg->parent(), popup->parent());
    // Siblings are drawn in order, so one place before the popup puts the layer behind it but in
    // front of whatever was there earlier.
    EXPECT_EQ(bg->siblingIndex() + 1, popup->siblingIndex());
    // The layer is given a second before its opacity is compared with the full value of
    // backgroundColor.
    frames(kSecond);
    EXPECT_FLOAT_EQ(bg->getComponent<platform::Image>()->color.a, p->backgroundColor.a);

    p->CloseInfoPopup();
    frames(kSecond / 2);
    EXPECT_FALSE(popup);
    // The layer is a sibling and not a child, so it does not go with the popup's object by itself;
    // closing has to remove it too.
    EXPECT_EQ(w().find("PopupBackground"), nullptr);
}

// The shared texts and the buttons of the information popups show in the
// player's language when they are keys, and as they are otherwise.
TEST_F(PopupTest, TheInformationPopupsSpeakThePlayersLanguage) {
    load(kSceneWithCanvas);
    // "PT" is mapped to the code "BR", which is set before any window is opened.
    Manager::instance->Lang = tussle::FirstScene::LanguageCodeFor("PT");
    ASSERT_EQ(Manager::instance->Lang, "BR");
    const auto textOf = [](GameObject* root, const char* path) {
        GameObject* o = root->transform().find(path);
        // A wrong path gives a text that matches no expected value, so the comparison fails with a
        // readable result instead of a null access.
        return o != nullptr ? o->getComponent<platform::Label>()->text : std::string("(none)");
    };
    ObjectRef info =
        Manager::instance->OpenInfoPopup("No Connection", "There is no internet access. Please try again.");
    frames(2);
    // The title is a key and the body is not, so one window shows both cases: "Shop" is translated
    // and the body stays as typed.
    ObjectRef mini = Manager::instance->OpenMiniInfoPopup("Shop", "Not a key at all");
    frames(2);
    ASSERT_TRUE(info && mini);
    // The second window has replaced the shared texts by now, yet the first must still show its
    // own.
    EXPECT_EQ(textOf(info.get(), "Window/Ribbon/Title"), "Sem conexão");
    EXPECT_EQ(textOf(info.get(), "Window/Info"), "Sem acesso à internet. Tente novamente.");
    EXPECT_EQ(textOf(info.get(), "Window/OkButton/Label"), "Fechar");
    EXPECT_EQ(textOf(mini.get(), "Window/Title"), "Loja");
    EXPECT_EQ(textOf(mini.get(), "Window/Info"), "Not a key at all");
    EXPECT_EQ(textOf(mini.get(), "Window/Hint"), "Fechar");
}

TEST_F(PopupTest, FirstPopupManagerWins) {
    load(kSceneWithCanvas);
    PopupManager* first = PopupManager::instance;
    GameObject* copy = w().createObject("Second");
    copy->addComponent<PopupManager>();
    frames(1);
    EXPECT_EQ(PopupManager::instance, first);
    // The whole object of the second manager is gone, not just its component, and the instance
    // still points to the first.
    EXPECT_EQ(w().find("Second"), nullptr);
}

}  // namespace
