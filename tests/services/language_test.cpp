// Label translation: the component on a label and the static operations that
// join a translated word and a value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/graphics.hpp"
#include "services/language.hpp"
#include "shell/first_scene.hpp"
#include "shell/manager_fixture.hpp"

namespace {

class LanguageTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        tussle::registerLanguage();
        manager = make<tussle::Manager>("Manager");
    }

    // A label object with a legacy and/or rich text label and the component,
    // translated as at its start step; returns the shown text.
    std::string translated(const std::string& lang, const std::string* legacy, const std::string* rich = nullptr) {
        manager->Lang = lang;
        platform::GameObject* o = world->createObject("Label");
        if (legacy) o->addComponent<platform::LegacyText>()->text = *legacy;
        if (rich) o->addComponent<platform::RichText>()->text = *rich;
        o->addComponent<tussle::Language>()->start();
        shownLegacy = legacy ? o->getComponent<platform::LegacyText>()->text : "";
        return rich ? o->getComponent<platform::RichText>()->text : shownLegacy;
    }

    tussle::Manager* manager = nullptr;
    std::string shownLegacy;
};

TEST_F(LanguageTest, TheComponentTranslatesAWholeTextFoundAmongTheKeys) {
    struct Case {
        const char* lang;
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"DE", "PLAY", "abspielen"},
        {"DE", "play", "abspielen"},
        {"DE", "PLAY ", "PLAY "},  // a trailing space is another text
        {"DE", "Level ", "Niveau "},
        {"DE", "Level", "Level"},
        {"FR", "Daily Gifts", "Cadeau quotidien"},  // the later of two equal keys
        {"TR", "Which gift box would you like?", "Hangi hediye kutusunu istersiniz?"},
        {"FR", "for", "pour"},
        {"JA", "SINGLE BREAKER! \n Destroys a cube!", "シングルブレーカー！キューブを破壊する！"},
        {"KO", "Close", "닫기"},
        {"EN", "play", "play"},  // English leaves every label as authored
        {"EN", "Close", "Close"},
        {"XX", "Close", "Close"},  // another code leaves the label
        {"fr", "Close", "Close"},  // codes are compared exactly
        {"", "Close", "Close"},
        {"RU", "no such key", "no such key"},
    };
    for (const Case& c : cases) EXPECT_EQ(translated(c.lang, &c.text), c.shown) << c.lang << " " << c.text;
}

TEST_F(LanguageTest, TheComponentTakesTheRichLabelWhenTheLegacyOneShowsNothing) {
    const std::string close = "Close", empty;
    EXPECT_EQ(translated("ES", nullptr, &close), "Cerrar");
    EXPECT_EQ(translated("ES", &empty, &close), "Cerrar");
    EXPECT_EQ(translated("ES", &close, &close), "Close");  // the legacy label was translated instead
    EXPECT_EQ(shownLegacy, "Cerrar");

    platform::LogCapture log;
    EXPECT_EQ(translated("ES", &empty), "");
    EXPECT_EQ(translated("ES", nullptr), "");  // no label at all
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LanguageTest, TheStaticsJoinTheTranslatedWordAndTheValue) {
    struct Case {
        const char* lang;
        std::string word;
        int a;
        std::string b;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"EN", "Level ", 0, "7", "Level  7"},  // the row's own space, then the joining one
        {"FR", "Level ", 0, "7", "niveau  7"},
        {"IT", "Level ", 0, "7", "livello 7"},
        {"ZH", "Level ", 0, "12", "水平 12"},
        {"XX", "Level ", 0, "7", "Level  7"},  // another code shows English
        {"", "Level ", 0, "7", "Level  7"},
        {"DE", "Level", 0, "7", "Level"},  // no key: the word alone, without the value
        {"EN", "Level ", 3, "x", "Level  3 x"},
        {"EN", "Level ", -2, "x", "Level  -2 x"},
        {"DE", "RANDOM PLAY", 0, "", "zufälliges Spiel "},
        {"DE", "random play", 0, "", "zufälliges Spiel "},
        {"FR", "", 0, "7", ""},
    };
    for (const Case& c : cases) {
        manager->Lang = c.lang;
        auto* legacy = world->createObject("Title")->addComponent<platform::LegacyText>();
        tussle::Language::StartGlobalTranslateWord(legacy, c.word, c.a, c.b);
        EXPECT_EQ(legacy->text, c.shown) << c.lang << " \"" << c.word << "\"";
        auto* rich = world->createObject("Title")->addComponent<platform::RichText>();
        tussle::Language::StartGlobalTranslateWord(rich, c.word, c.a, c.b);
        EXPECT_EQ(rich->text, c.shown) << c.lang << " \"" << c.word << "\"";
        tussle::Language::StartGlobalTranslateWord(&rich->gameObject(), c.word, c.a, c.b);
        EXPECT_EQ(rich->text, c.shown) << c.lang << " \"" << c.word << "\"";
    }
}

TEST_F(LanguageTest, StartGlobalTranslateWorksOnThePresentText) {
    manager->Lang = "PL";
    auto* label = world->createObject("Title")->addComponent<platform::LegacyText>();
    label->text = "Level ";
    tussle::Language::StartGlobalTranslate(label, 0, "5");
    EXPECT_EQ(label->text, "poziom 5");
    tussle::Language::StartGlobalTranslate(label, 0, "5");  // "poziom 5" is no key
    EXPECT_EQ(label->text, "poziom 5");
}

TEST_F(LanguageTest, TranslateWordGivesTheTextOrNothing) {
    manager->Lang = "FR";
    EXPECT_EQ(tussle::Language::TranslateWord("for"), "pour");
    EXPECT_EQ(tussle::Language::TranslateWord("DAILY GIFTS"), "Cadeau quotidien");
    EXPECT_EQ(tussle::Language::TranslateWord("nothing like a key"), "");
    manager->Lang = "??";
    EXPECT_EQ(tussle::Language::TranslateWord("close"), "Close");
}

// The texts code writes itself: English as the code spells it, the row's text
// in another language, the value where each wording puts it.
TEST_F(LanguageTest, CodeTextsShowTheRowWithTheirValueInPlace) {
    struct Case {
        const char* lang;
        const char* how;  // "plain", "with" (a value after the word) or "filled" (the value for "#")
        std::string word;
        std::string value;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"EN", "plain", "Free", "", "Free"},  // English as written, though the key is "FREE"
        {"DE", "plain", "Free", "", "GRATIS"},
        {"XX", "plain", "Max", "", "Max"},
        {"RU", "plain", "Max", "", "Макс."},
        {"JA", "plain", "no such key", "", "no such key"},
        {"DE", "with", "Level ", "5", "Niveau 5"},  // one space, whether the row ends in one or not
        {"IT", "with", "Level ", "5", "livello 5"},
        {"EN", "with", "Level ", "5", "Level 5"},
        {"TR", "with", "Reach Level ", "25", "Ulaşılacak seviye 25"},
        {"EN", "filled", "Play #", "12", "Play 12"},
        {"DE", "filled", "Lvl # Upgrade", "3", "Upgrade: Stufe 3"},
        {"JA", "filled", "Lvl # Upgrade", "3", "レベル3に強化"},
        {"ZH", "filled", "Play #", "7", "开始第7关"},
        {"FR", "filled", "no # key", "2", "no 2 key"},
        {"FR", "filled", "Close", "2", "Fermer"},  // no "#": the text alone
    };
    for (const Case& c : cases) {
        manager->Lang = c.lang;
        const std::string how = c.how;
        const std::string shown = how == "plain"  ? tussle::Language::Translate(c.word)
                                  : how == "with" ? tussle::Language::TranslateWordWith(c.word, c.value)
                                                  : tussle::Language::TranslateFilled(c.word, c.value);
        EXPECT_EQ(shown, c.shown) << c.lang << " " << c.how << " \"" << c.word << "\"";
    }
}

TEST_F(LanguageTest, AMissingLabelIsLoggedOnceAndNothingElseHappens) {
    manager->Lang = "DE";
    platform::LogCapture log;
    tussle::Language::StartGlobalTranslateWord(static_cast<platform::LegacyText*>(nullptr), "Level ", 0, "3");
    tussle::Language::StartGlobalTranslateWord(static_cast<platform::RichText*>(nullptr), "Level ", 0, "3");
    tussle::Language::StartGlobalTranslateWord(world->createObject("NoLabel"), "Level ", 0, "3");
    tussle::Language::StartGlobalTranslate(nullptr, 0, "3");
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.contains("Language: StartGlobalTranslateWord without a label; \"Level \" is not shown"));
}

// --lang and the device's language choose the table at start-up.
TEST(LanguageCode, TheDeviceLanguageChoosesTheTable) {
    struct Case {
        const char* device;
        const char* code;
    };
    for (const Case& c : std::vector<Case>{{"PT", "BR"},
                                           {"pt_BR", "BR"},
                                           {"ZH", "ZH"},
                                           {"zh_TW", "ZH"},
                                           {"ChineseTraditional", "ZH"},
                                           {"ja", "JA"},
                                           {"TR", "TR"},
                                           {"EN", "EN"},
                                           {"NL", "EN"},
                                           {"Dutch", "EN"},
                                           {"", "EN"},
                                           {"BR", "BR"},  // the game's own code, as --lang gives it
                                           {"ES", "ES"}}) {
        EXPECT_EQ(tussle::FirstScene::LanguageCodeFor(c.device), c.code) << c.device;
    }
}

}  // namespace
