#pragma once
// The real start-up and play scenes with the shipped assets: the same
// Application, `--level N` start and play script as a run of the game,
// headless, driven frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/item_grid_script.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "platform/app/app.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "shell/game.hpp"
#include "support/engine_fixture.hpp"

namespace playtest {

using tussle::itemGrid;

class PlayHarness : public ::testing::Test {
protected:
    // The data folder's name under the test temp folder.
    virtual std::string dirName() const { return "play-e2e"; }
    void SetUp() override {
        platform::setLogToStderr(false);
        dir = testsupport::freshDir(dirName());
    }
    void TearDown() override {
        app.reset();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(dir);
        platform::setLogToStderr(true);
    }

    // Starts the game on `level` with `script`, as `tussle --headless
    // --level N --seed 4242 --script FILE` would.
    void start(int level, const std::string& script, const std::string& dataName = "data") {
        testsupport::writeFile(dir / "play.script", script);
        platform::AppOptions o;
        o.headless = true;
        o.level = level;
        o.seed = 4242;
        o.dataDir = (dir / dataName).string();
        o.script = (dir / "play.script").string();
        o.lang = lang;
        platform::AppHooks hooks;
        hooks.registerComponents = tussle::registerGameComponents;
        hooks.beforeFirstScene = tussle::beforeFirstScene;
        hooks.makeBackend = makeBackend;
        app = std::make_unique<platform::Application>(o, hooks);
        std::string error;
        ASSERT_TRUE(app->init(error)) << error;
    }

    // Frames until `done` holds or the script fails, `eachFrame` after every
    // frame; false at the cap.
    bool runUntil(const std::function<bool()>& done, int cap, const std::function<void()>& eachFrame = {}) {
        for (int f = 0; f < cap; ++f) {
            if (done()) return true;
            if (app->script()->failed()) return false;
            app->frame();
            if (eachFrame) eachFrame();
        }
        return done();
    }
    bool scriptDone(int cap) {
        return runUntil([&] { return app->script()->finished(); }, cap) && !app->script()->failed();
    }

    static itemGrid* board() { return itemGrid::instance; }
    static std::vector<int> goals(const itemGrid& g) {
        return {g.target1Left, g.target2Left, g.target3Left, g.target4Left};
    }

    // The board as text, a row per line: '#' hole, ':' pass-through, '.' an
    // empty cell that can hold a piece, else the piece's colour digit (or 'S'
    // a special, 'O' another kind), followed by 'c' when caged.
    static std::string boardText(const itemGrid& g) {
        std::string out;
        for (int r = 0; r < g.RowCount(); ++r) {
            for (int c = 0; c < g.ColumnCount(); ++c) {
                const tussle::Node* cell = g.GetNode(r, c);
                std::string mark = "#";
                if (cell != nullptr && cell->CanStoreItem()) {
                    const tussle::Item* p = cell->item.get();
                    if (p == nullptr) mark = ".";
                    else if (p->IsCookie()) mark = std::to_string(p->color);
                    else mark = p->IsBooster() ? "S" : "O";
                    if (cell->cage) mark += "c";
                } else if (cell != nullptr && cell->CanGoThrough()) {
                    mark = ":";
                }
                mark.resize(3, ' ');
                out += mark;
            }
            out += "\n";
        }
        return out;
    }

    // The settled board: every cell a piece can reach holds one, standing in
    // its place, and no busy counter or flag is raised. (The turn routine's
    // settling pass keeps coming back every 0.2 s, so `matching` is not 0.)
    static void expectSettled(const itemGrid& g) {
        EXPECT_TRUE(tussle::boardQuiet()) << tussle::boardBusyText();
        EXPECT_EQ(g.destroyingItems, 0);
        EXPECT_EQ(g.droppingItems, 0);
        EXPECT_EQ(g.flyingItems, 0);
        EXPECT_EQ(g.flyingRotorItems, 0);
        EXPECT_FALSE(g.Busy());
        EXPECT_FALSE(g.lockSwap);
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColumnCount(); ++c) {
                const tussle::Node* cell = g.GetNode(r, c);
                ASSERT_NE(cell, nullptr) << r << "," << c;
                if (!cell->CanStoreItem()) continue;
                const tussle::Item* p = cell->item.get();
                if (p == nullptr) {
                    EXPECT_FALSE(tussle::cellAwaitsPiece(g, r, c)) << "hole at " << r << "," << c << "\n"
                                                                   << boardText(g);
                    continue;
                }
                EXPECT_EQ(p->node.get(), cell);
                const platform::Vec3 at = p->transform().position();
                const platform::Vec3 want = cell->position();
                EXPECT_NEAR(at.y, want.y, 1e-3f) << r << "," << c;
                EXPECT_NEAR(at.x, want.x, 1e-3f) << r << "," << c;
            }
    }

    std::filesystem::path dir;
    std::unique_ptr<platform::Application> app;
    // The backend the next start() runs on; unset: headless.
    std::function<std::unique_ptr<platform::Backend>()> makeBackend;
    // --lang for start(); empty: the system language.
    std::string lang;
};

}  // namespace playtest
