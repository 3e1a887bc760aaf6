// The small companions of pieces and screens: the episode label, the
// texture replacement of small screens and the flying rotor's sounds.
#include <algorithm>
#include <memory>
#include <string>

#include "board/pieces/companions.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"
#include "support/engine_fixture.hpp"

namespace boardtest {
namespace {

class ItemCompanions : public testsupport::EngineTest {
protected:
    // The data folder is set before the preferences load, so they start from a new folder and not
    // from the default one. Registration comes before any test makes a template that names these
    // components.
    void SetUp() override {
        EngineTest::SetUp();
        data = testsupport::freshDir("companions-data");
        platform::setDataFolder(data);
        platform::prefs().load();
        tussle::registerCompanions();
        tussle::registerAudioManager();
    }
    // The engine goes first, while the preferences its objects may use are still open. They are
    // then emptied and shut down before the default folder is restored and the test's own is
    // deleted.
    void TearDown() override {
        engine.reset();
        platform::prefs().deleteAll();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
        EngineTest::TearDown();
    }
    // A fresh engine whose screen is `height` pixels high.
    void screenHigh(int height) {
        // Released before the new engine is made, or both would exist while the second is
        // constructed. The old world goes with it, so objects must be created after this call.
        engine.reset();
        platform::EngineOptions o;
        o.headless = true;
        o.assetsDir = assets;
        o.height = height;
        engine = std::make_unique<platform::Engine>(o);
    }
    // Writes a white 100 x 100 picture below the art folder; a name such as 360p/ui/map ends up in
    // subfolders.
    void art(const std::string& name) {
        testsupport::writeFile(assets / "art" / (name + ".svg"),
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                               R"(<rect width="100" height="100" fill="#fff"/></svg>)");
    }
    std::filesystem::path data;
};

// The stored number is the place counted from zero and the text adds one: the third of four
// siblings holds 2 and reads Episode 3.
TEST_F(ItemCompanions, AnEpisodeLabelNumbersItsPlaceAmongItsSiblings) {
    platform::GameObject* list = w().createObject("Episodes");
    tussle::Number* third = nullptr;
    for (int n = 0; n < 4; ++n) {
        platform::GameObject* entry = w().createObject("Episode", list);
        platform::GameObject* label = w().createObject("Label", entry);
        label->addComponent<platform::LegacyText>();
        auto* number = entry->addComponent<tussle::Number>();
        // The label is linked before the first frame, because number and text are both expected
        // right after it.
        number->NumberText = label;
        if (n == 2) third = number;
    }
    frames(1);
    EXPECT_EQ(third->number, 2);
    EXPECT_EQ(third->NumberText->getComponent<platform::Label>()->text, "Episode 3");
}

struct ScreenCase {
    int height;
    const char* shown;
};

TEST_F(ItemCompanions, SmallScreensShowTheLowResolutionImages) {
    // The heights sit on either side of the limit: 699 switches to the picture under 360p, 700
    // keeps the normal one.
    for (const ScreenCase c : {ScreenCase{699, "360p/ui/map"}, ScreenCase{700, "ui/map"}}) {
        screenHigh(c.height);
        art("ui/map");
        art("360p/ui/map");
        resource("Fixture/Textures", R"({"name": "Textures", "components": [{"type": "ResourceManager",
            "ReplacementTextures": [{"TextAssetPath": "ui/map", "TextureRef": "ui/map"}]}]})");
        // The renderer carries its normal sprite name before the template appears, so the check
        // shows that an existing renderer is switched.
        auto* map = w().createObject("Map")->addComponent<platform::SpriteRenderer>();
        map->sprite = "ui/map";
        w().instantiate("Fixture/Textures");
        frames(3);
        EXPECT_EQ(map->sprite, c.shown) << c.height << " pixels high";
    }
}

// The entry without a picture stands first in the list, so the shop sprite can change only if the
// work continues past it.
TEST_F(ItemCompanions, AMissingTextureIsSkippedWithOneLogLine) {
    screenHigh(600);
    art("360p/ui/shop");
    resource("Fixture/Textures", R"({"name": "Textures", "components": [{"type": "ResourceManager",
        "ReplacementTextures": [{"TextAssetPath": "ui/gone", "TextureRef": "ui/gone"},
                                {"TextAssetPath": "ui/shop", "TextureRef": "ui/shop"}]}]})");
    auto* gone = w().createObject("Gone")->addComponent<platform::SpriteRenderer>();
    gone->sprite = "ui/gone";
    auto* shop = w().createObject("Shop")->addComponent<platform::SpriteRenderer>();
    shop->sprite = "ui/shop";
    // Capturing starts before the template is made and spans all four frames, so a failed load
    // repeated in later frames would push the count above one.
    platform::LogCapture log;
    w().instantiate("Fixture/Textures");
    frames(4);
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("360p/ui/gone") != std::string::npos; }),
              1);
    EXPECT_EQ(gone->sprite, "ui/gone");
    EXPECT_EQ(shop->sprite, "360p/ui/shop") << "the list goes on after a missing entry";
}

TEST_F(ItemCompanions, AFlyingRotorSoundsOnlyWhileSoundIsOn) {
    for (const bool soundOn : {false, true}) {
        // The stored value is inverted: 0 means sound on, 1 means sound off. It is written before
        // the AudioManager is made.
        platform::prefs().setInt("isSoundEnabled", soundOn ? 0 : 1);
        w().createObject("AudioManager")->addComponent<tussle::AudioManager>();
        platform::GameObject* fly = w().createObject("rotorfly");
        fly->addComponent<platform::AudioSource>();
        fly->addComponent<tussle::RotorFly>();
        frames(3);
        // Taken before the rotor is destroyed, so that the sounds of flight and landing are judged
        // apart.
        const auto flight = engine->mixer().takeRecord();
        w().destroy(fly);
        frames(2);
        const auto landing = engine->mixer().takeRecord();
        // One match of clip and loop flag is enough, so further sounds in a record do no harm.
        const auto played = [](const std::vector<platform::PlayRecord>& r, const std::string& clip, bool loop) {
            return std::any_of(r.begin(), r.end(),
                               [&](const platform::PlayRecord& p) { return p.clip == clip && p.loop == loop; });
        };
        if (!soundOn) {
            EXPECT_TRUE(flight.empty());
            EXPECT_TRUE(landing.empty());
        } else {
            EXPECT_TRUE(played(flight, "Rotor", false));
            EXPECT_TRUE(played(flight, "RotorFlying", true));
            EXPECT_TRUE(played(landing, "cageExplode", false));
        }
        // Removed at the end of the pass, so that the next one runs with its own manager under the
        // other setting.
        if (tussle::AudioManager* audio = tussle::AudioManager::instance()) w().destroy(&audio->gameObject());
        frames(1);
    }
}

}  // namespace
}  // namespace boardtest
