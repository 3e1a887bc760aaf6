// The shop's, the tracks' and the quests' templates as shipped: each loads
// without a complaint, draws only art that exists, and fills its labels.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/engine.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/game.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "support/shipped_fixture.hpp"

namespace {

// Tests shipped templates in two ways: by loading each one and walking its object tree for sprite
// names to look up in the art folder, and by instantiating the in-level shop and reading its
// labels by path. The second way needs the Start scene to have run first, since the gem balance is
// set on the GameData instance that exists by then.
class ShopTemplates : public testsupport::ShippedAssetsTest {
protected:
    ShopTemplates() : ShippedAssetsTest("shop-templates") {}
    // Adds the object's own sprite, then recurses into its children. Images without a sprite name
    // are skipped, and a name used twice is listed twice.
    static void sprites(platform::GameObject* o, std::vector<std::string>& out) {
        if (auto* image = o->getComponent<platform::Image>(); image != nullptr && !image->sprite.empty())
            out.push_back(image->sprite);
        for (const auto& c : o->children())
            if (c) sprites(c.get(), out);
    }
};

TEST_F(ShopTemplates, EachLoadsCleanlyAndDrawsOnlyArtThatExists) {
    std::vector<std::string> paths = {"Prefabs/Map/ShopPopup",      "Prefabs/Play/Popup/ShopPlayPopup",
                                      "Prefabs/Map/BuyPopup",       "Prefabs/Map/BuyStarPassPopup",
                                      "Prefabs/Map/StarPassPopup",  "Prefabs/Map/TrophyRoadPopup",
                                      "Prefabs/Map/Claim",          "Prefabs/Map/QuestPopup",
                                      "Prefabs/QuestPrefabs/Locked"};
    // Quest files are counted up from 1 until a number is missing, so a file behind a gap in the
    // numbering would not be tested.
    for (int n = 1; std::filesystem::exists(std::filesystem::path(TUSSLE_ASSETS_DIR) / "resources" / "Prefabs" /
                                            "QuestPrefabs" / ("Quest " + std::to_string(n) + ".json"));
         ++n)
        paths.push_back("Prefabs/QuestPrefabs/Quest " + std::to_string(n));
    const std::filesystem::path art = std::filesystem::path(TUSSLE_ASSETS_DIR) / "art";
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        // The capture begins before the load, and a fresh one is made for each path, so every line
        // it holds belongs to this template and fails the test under its name.
        platform::LogCapture log;
        platform::GameObject* t = engine->world().templateObject(path);
        ASSERT_NE(t, nullptr);
        for (const auto& line : log.lines()) ADD_FAILURE() << line;
        std::vector<std::string> names;
        sprites(t, names);
        // With no names the loop below would pass without having tested anything.
        EXPECT_FALSE(names.empty());
        for (const auto& s : names)
            EXPECT_TRUE(std::filesystem::exists(art / (s + ".svg")) || std::filesystem::exists(art / (s + ".png")))
                << s;
    }
}

TEST_F(ShopTemplates, TheInLevelShopShowsTheGemPacksAndTheBalance) {
    engine->world().loadScene("Start");
    for (int i = 0; i < 3; ++i) engine->runFrame();
    ASSERT_NE(tussle::GameData::instance, nullptr);
    tussle::GameData::instance->PlayerGems(42);
    platform::GameObject* canvas = engine->world().createObject("Canvas");
    platform::GameObject* shop = engine->world().instantiate("Prefabs/Play/Popup/ShopPlayPopup", canvas);
    ASSERT_NE(shop, nullptr);
    engine->runFrame();
    auto text = [&](const char* path) {
        platform::GameObject* o = shop->transform().find(path);
        return o != nullptr && o->getComponent<platform::Label>() ? o->getComponent<platform::Label>()->text
                                                                  : std::string("<none>");
    };
    EXPECT_EQ(text("Window/Balances/Gems/Value"), "42");
    EXPECT_EQ(text("Window/Packs/GemPack1/Amount"), "200");
    EXPECT_EQ(text("Window/Packs/GemPack5/Amount"), "8000");
    EXPECT_EQ(text("Window/Packs/GemPack5/GemPack5Buy/Price"), "$39.99");
}

}  // namespace
