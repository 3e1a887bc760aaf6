/*
 * Runs a real board inside a test, frame by frame. SetUp prepares the engine, the preferences, a
 * fixed random seed and the templates, then creates the manager, stage loader, board, header and
 * friend that the tests share. A test then calls build or fill once to lay the cells, since place,
 * cage and waffle need a cell to stand in, and acts on pieces through at. Finally settle or
 * runUntil steps frames until the effects have played out, and TearDown drops the engine before
 * the services it used.
 */
#pragma once
// A small board built straight from a list of piece kinds, on a headless
// engine, for tests of pieces: cells, pieces, cages and waffles are made
// directly (no level file), from tiny templates written into the test's own
// assets folder (the art does not matter here).
//
//   BoardFixture: build(3, 4, {BlueBox, ..., ITEM_BOMB, ...});
//   at(1, 2)->Destroy(false);
//   ASSERT_TRUE(settle());  // frames until every busy counter is back to 0
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/tile.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/ui_top.hpp"
#include "friends/friend.hpp"
#include "platform/anim/tween.hpp"
#include "platform/outside/remote_config.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/files.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "shell/game.hpp"
#include "shell/manager.hpp"
#include "support/engine_fixture.hpp"

namespace boardtest {

using tussle::ITEM_TYPE;

// A template of the piece contract: a root with Item, a collider and its own
// renderer, a face child "Shape" and an inactive glow child.
inline std::string pieceTemplateJson(const std::string& name) {
    // The text is joined from raw pieces, and the name goes in four times: as the object's name,
    // in the Shape list and as the sprite of both the root and the face. It is not escaped, so it
    // must hold no quotes or backslashes. The references #shape and #merge have to match the ids
    // of the two children.
    return R"({"name": ")" + name + R"(",
      "components": [
        {"type": "Item", "ShapeSprite": "#shape", "Shape": ["fixture/)" +
           name + R"("], "MergeBoosterEffect": "#merge"},
        {"type": "BoxCollider2D", "size": [0.96, 0.96]},
        {"type": "SpriteRenderer", "enabled": false, "sprite": "fixture/)" +
           name + R"(", "sortingLayerName": "Item"}],
      "children": [
        {"name": "Shape", "id": "shape", "components": [
          {"type": "SpriteRenderer", "sprite": "fixture/)" +
           name + R"(", "sortingLayerName": "Item"}]},
        {"name": "MergeBoosterEffect", "id": "merge", "active": false, "components": [
          {"type": "SpriteRenderer", "sprite": "fixture/glow", "sortingLayerName": "Item", "sortingOrder": -1}]}]})";
}

// Shared by waffles, cages and flying rotors, which differ only in component and sorting layer.
// The component must be a registered type name, and the layer one of those SetUp lists.
inline std::string layerTemplateJson(const std::string& name, const std::string& component, const std::string& layer) {
    return R"({"name": ")" + name + R"(", "components": [{"type": ")" + component +
           R"("}, {"type": "SpriteRenderer", "sprite": "fixture/)" + name + R"(", "sortingLayerName": ")" + layer +
           R"("}]})";
}

inline std::string lastPathPart(std::string_view path) {
    // For "a/b/c" this gives "c"; a path without a slash comes back whole, and one ending in a
    // slash gives an empty string.
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

class BoardFixture : public testsupport::EngineTest {
protected:
    // Stands in for kinds that neither factory call in place can make.
    static constexpr const char* kOtherPiece = "Fixture/other";

    void SetUp() override {
        EngineTest::SetUp();
        // The base class has already made an engine on the test's own assets. It is released
        // first, so that two engines never exist at the same time.
        if (useGameAssets) {
            // The game's own templates and art instead of the tiny ones.
            engine.reset();
            platform::EngineOptions o;
            o.headless = true;
            o.assetsDir = TUSSLE_ASSETS_DIR;
            engine = std::make_unique<platform::Engine>(o);
        }
        // The folder is chosen before the preferences load, so a test neither reads nor changes
        // those in the default folder.
        data = testsupport::freshDir("board-data");
        platform::setDataFolder(data);
        platform::prefs().load();
        platform::setRemoteConfig(std::make_unique<platform::FakeRemoteConfig>());
        // A fixed seed lets random choices repeat from run to run.
        platform::seedRandom(12345);
        tussle::registerGameComponents();
        // The templates below name Waffle, Item, Cage and Effect as layers, so these have to be in
        // the list.
        platform::SortingLayers::set({"Default", "Tile", "Waffle", "Item", "Cage", "Effect", "UI"});
        // The templates must be on disk before build or place instantiates them; with the game's
        // own assets they are there already.
        if (!useGameAssets) writeTemplates();

        manager = w().createObject("Manager")->addComponent<tussle::Manager>();
        level = w().createObject("StageLoader")->addComponent<tussle::StageLoader>();
        GameObject* boardObject = w().createObject("Board");
        board = boardObject->addComponent<tussle::itemGrid>();
        // The board counts as waiting for a tap from the start, with no level start to bring it
        // there.
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
        header = w().createObject("UITop")->addComponent<tussle::UITop>();
        // Header and friend are linked by hand, as no scene does it here.
        board->UITop = header;
        buddy = w().createObject("Friend")->addComponent<tussle::Friend>();
        board->Friend = buddy;
    }

    // The engine goes first, while the remote config and the preferences still exist for objects
    // that use them as they are destroyed. The data folder is deleted last, once the preferences
    // are shut down and the default folder is back in force.
    void TearDown() override {
        engine.reset();
        platform::setRemoteConfig(nullptr);
        platform::prefs().deleteAll();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
        EngineTest::TearDown();
    }

    using GameObject = platform::GameObject;

    // Every piece, layer and flight template the board may make.
    void writeTemplates() {
        // Walks the kinds by number. A kind with an empty path has no template of its own and is
        // skipped; place falls back on kOtherPiece when the factories return nothing.
        for (int k = 0; k < tussle::kItemTypeCount; ++k) {
            const std::string path = tussle::itemTemplatePath(static_cast<ITEM_TYPE>(k));
            if (!path.empty()) resource(path, pieceTemplateJson(lastPathPart(path)));
        }
        // Kinds the factory never makes (bad-friend obstacles and the like).
        resource(kOtherPiece, pieceTemplateJson("other"));
        using M = tussle::Manager;
        for (auto path : {M::Waffle1(), M::Waffle2(), M::Waffle3()})
            resource(std::string(path), layerTemplateJson(lastPathPart(path), "Waffle", "Waffle"));
        for (auto path : {M::Lock1(), M::BADLock1(), M::BADLock2()})
            resource(std::string(path), layerTemplateJson(lastPathPart(path), "Cage", "Cage"));
        // Flying rotors get the RotorFly component and the Effect layer, one template for each
        // kind of load.
        for (auto path : {M::ItemRotorFlying(), M::ItemRotor_Bomb_Flying(), M::ItemRotor_Mini_Bomb_Flying(),
                          M::ItemRotor_Bigomb_Flying(), M::ItemRotor_MedBomb_Flying(), M::ItemRotor_XCross_Flying(),
                          M::ItemRotor_Rocket_Flying(), M::ItemRotor_HRocket_Flying()})
            resource(std::string(path), layerTemplateJson(lastPathPart(path), "RotorFly", "Effect"));
    }

    // A rows x cols board; `kinds` row-major from the top-left (NONE: empty cell).
    void build(int rows, int cols, const std::vector<ITEM_TYPE>& kinds) {
        // Works in two passes, all cells first and then the pieces, so a piece is never made on a
        // half-built board. Cells are appended to the board's list in row order and nothing is
        // cleared, so call this once per test.
        level->row = rows;
        level->column = cols;
        GameObject* boardObject = &board->gameObject();
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < cols; ++j) {
                GameObject* cellObject = w().createObject("Node", boardObject);
                auto* cell = cellObject->addComponent<tussle::Node>();
                cell->grid = board;
                cell->i = i;
                cell->j = j;
                // Gives a chequered floor: (0, 0) and (1, 1) are light, (0, 1) and (1, 0) dark.
                const bool dark = (i + j) % 2 == 1;
                // Only the game's own assets hold tile templates. Otherwise, or when instantiating
                // gives null, a bare object takes its place and receives its Tile component below.
                GameObject* floorObject = useGameAssets ? w().instantiate(dark ? tussle::Manager::DarkTilePrefab()
                                                                               : tussle::Manager::LightTilePrefab(),
                                                                          cellObject)
                                                        : nullptr;
                if (floorObject == nullptr) floorObject = w().createObject("Tile", cellObject);
                // The offset goes to the tile and not to the cell object, which keeps its own
                // place; pieces, cages and waffles are set from the cell in the same way.
                floorObject->transform().setLocalPosition(board->NodeLocalPosition(i, j));
                auto* floor = floorObject->getComponent<tussle::Tile>();
                if (floor == nullptr) floor = floorObject->addComponent<tussle::Tile>();
                floor->type = dark ? tussle::TILE_TYPE::DARD_TILE : tussle::TILE_TYPE::LIGHT_TILE;
                floor->node = cell;
                cell->tile = floor;
                board->nodes.emplace_back(cell);
            }
        }
        // Index i * cols + j picks the kind, so with three columns entry 4 is cell (1, 1). A list
        // that is too short leaves the remaining cells empty, so build(4, 3, {}) makes a board
        // without pieces, and surplus entries are ignored.
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                const size_t k = static_cast<size_t>(i * cols + j);
                if (k < kinds.size() && kinds[k] != ITEM_TYPE::NONE) place(i, j, kinds[k]);
            }
    }

    // A board of one kind everywhere.
    void fill(int rows, int cols, ITEM_TYPE kind) {
        build(rows, cols, std::vector<ITEM_TYPE>(static_cast<size_t>(rows * cols), kind));
    }

    // Puts a new piece of `kind` into cell (i, j) at once (no pop-in).
    tussle::Item* place(int i, int j, ITEM_TYPE kind) {
        // Tries the booster factory, then the plain one, and builds the piece by hand only when
        // both return null. The result is null only if there is no cell at (i, j).
        tussle::Node* cell = node(i, j);
        if (cell == nullptr) return nullptr;
        tussle::Item* piece = cell->InstantiateBoosterItem(kind);
        if (piece == nullptr) piece = cell->InstantiateItem(kind);
        if (piece == nullptr) {
            // A kind that only a transformation makes: linked by hand.
            GameObject* obj = w().instantiate(kOtherPiece, &cell->gameObject());
            // The links a factory would make are set here in both directions, piece to cell and
            // board and cell to piece; without the last one at would still find the cell empty.
            piece = obj->getComponent<tussle::Item>();
            obj->transform().setLocalPosition(board->NodeLocalPosition(i, j));
            piece->node = cell;
            piece->board = board;
            piece->type = kind;
            piece->color = tussle::factoryColor(kind);
            cell->item = piece;
        }
        return piece;
    }

    // The cell must exist. LOCK_1 decides the template whatever bad says; for other types
    // BADLOCK_1 picks BADLock1, and any other value, the default NONE included, picks BADLock2.
    tussle::Cage* cage(int i, int j, tussle::LOCK_TYPE type, tussle::BADLOCK_TYPE bad = tussle::BADLOCK_TYPE::NONE) {
        tussle::Node* cell = node(i, j);
        const auto path = type == tussle::LOCK_TYPE::LOCK_1        ? tussle::Manager::Lock1()
                          : bad == tussle::BADLOCK_TYPE::BADLOCK_1 ? tussle::Manager::BADLock1()
                                                                   : tussle::Manager::BADLock2();
        GameObject* obj = w().instantiate(path, &cell->gameObject());
        obj->transform().setLocalPosition(board->NodeLocalPosition(i, j));
        auto* c = obj->getComponent<tussle::Cage>();
        c->type = type;
        c->Badtype = bad;
        c->node = cell;
        cell->cage = c;
        return c;
    }

    // The template is the same for any number of layers; only the type field tells them apart. The
    // cell must exist.
    tussle::Waffle* waffle(int i, int j, tussle::WAFFLE_TYPE layers) {
        tussle::Node* cell = node(i, j);
        GameObject* obj = w().instantiate(tussle::Manager::Waffle1(), &cell->gameObject());
        obj->transform().setLocalPosition(board->NodeLocalPosition(i, j));
        auto* wf = obj->getComponent<tussle::Waffle>();
        wf->type = layers;
        wf->node = cell;
        cell->waffle = wf;
        return wf;
    }

    tussle::Node* node(int i, int j) const { return board->GetNode(i, j); }
    // Null means either no such cell or a cell without a piece, and kindAt turns both into NONE.
    tussle::Item* at(int i, int j) const {
        tussle::Node* cell = node(i, j);
        return cell != nullptr ? cell->item.get() : nullptr;
    }
    ITEM_TYPE kindAt(int i, int j) const {
        tussle::Item* p = at(i, j);
        return p != nullptr ? p->type : ITEM_TYPE::NONE;
    }

    // Goal slot `slot` (1..4) of `type`, colour `color`, `left` still wanted.
    void goal(int slot, tussle::TARGET_TYPE type, int left, int color = 0) {
        // A goal is split over two objects: the stage loader holds its type and colour, the board
        // the number still wanted. Any slot other than 1 to 3 lands in the fourth.
        switch (slot) {
        case 1:
            level->target1Type = type;
            level->target1Color = color;
            board->target1Left = left;
            break;
        case 2:
            level->target2Type = type;
            level->target2Color = color;
            board->target2Left = left;
            break;
        case 3:
            level->target3Type = type;
            level->target3Color = color;
            board->target3Left = left;
            break;
        default:
            level->target4Type = type;
            level->target4Color = color;
            board->target4Left = left;
            break;
        }
    }

    // Covers only counters and flags of running work. The board's state, lockSwap, merging and
    // huntering are not included, so a test that depends on them waits with runUntil as well.
    bool busy() const {
        return board->destroyingItems != 0 || board->droppingItems != 0 || board->flyingItems != 0 ||
               board->flyingRotorItems != 0 || board->boosterdestroying || board->rotorShooting;
    }

    // Runs frames until every busy counter and flag of the board is back to
    // rest and no tween runs any more; fails the test after `maxFrames`.
    // `eachFrame` runs after every frame (watchers).
    bool settle(int maxFrames = 900, const std::function<void()>& eachFrame = {}) {
        // The frame comes before the check, so at least one always runs and work begun just before
        // the call has a chance to show in the counters. The watcher also sees the last frame, the
        // one that ends the wait.
        for (int n = 0; n < maxFrames; ++n) {
            frames(1);
            if (eachFrame) eachFrame();
            if (!busy() && engine->tweens().count() == 0) return true;
        }
        // This marks the test as failed but does not stop it, which is why callers wrap the result
        // in ASSERT_TRUE.
        ADD_FAILURE() << "the board did not settle within " << maxFrames << " frames: destroying "
                      << board->destroyingItems << ", dropping " << board->droppingItems << ", rotors "
                      << board->flyingRotorItems << ", booster pop " << board->boosterdestroying;
        return false;
    }

    // Frames until `condition` holds; false (test failed) after `maxFrames`.
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        // Unlike settle, the condition is tested before the frame, so one that already holds
        // returns at once without moving time on.
        for (int n = 0; n < maxFrames; ++n) {
            if (condition()) return true;
            frames(1);
        }
        ADD_FAILURE() << "condition not reached within " << maxFrames << " frames";
        return false;
    }

    // SetUp reads this, so setting it in a test body comes too late.
    bool useGameAssets = false;  // set in a derived fixture's constructor
    std::filesystem::path data;
    // These point into the engine's world and own nothing; they are valid from SetUp until the
    // engine is reset in TearDown.
    tussle::Manager* manager = nullptr;
    tussle::StageLoader* level = nullptr;
    tussle::itemGrid* board = nullptr;
    tussle::UITop* header = nullptr;
    tussle::Friend* buddy = nullptr;
};

}  // namespace boardtest
