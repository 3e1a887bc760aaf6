// A picture of a board holding every piece kind the cell factory makes, with
// cages and waffles, drawn with the game's own templates and art. Run by
// hand and looked at:
//   TUSSLE_BOARD_PICTURE=/tmp/board.png ./tussle_tests --gtest_also_run_disabled_tests
//       --gtest_filter='BoardPicture.*'
#include <cstdlib>

#include "board/pieces/fixture_board.hpp"
#include "platform/backend/backend.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/log.hpp"

namespace boardtest {
namespace {

class BoardPicture : public BoardFixture {
protected:
    BoardPicture() { useGameAssets = true; }
};

TEST_F(BoardPicture, DISABLED_EveryPieceKind) {
    platform::LogCapture log;
    std::vector<ITEM_TYPE> kinds;
    for (int k = 0; k < tussle::kItemTypeCount; ++k)
        if (!tussle::itemTemplatePath(static_cast<ITEM_TYPE>(k)).empty()) kinds.push_back(static_cast<ITEM_TYPE>(k));
    const int cols = 9;
    const int rows = (static_cast<int>(kinds.size()) + cols - 1) / cols;
    build(rows, cols, kinds);
    cage(0, 0, tussle::LOCK_TYPE::LOCK_1);
    cage(0, 1, tussle::LOCK_TYPE::NONE, tussle::BADLOCK_TYPE::BADLOCK_2);
    cage(0, 2, tussle::LOCK_TYPE::NONE, tussle::BADLOCK_TYPE::BADLOCK_1);
    waffle(1, 0, tussle::WAFFLE_TYPE::WAFFLE_1);
    waffle(1, 1, tussle::WAFFLE_TYPE::WAFFLE_2);
    waffle(1, 2, tussle::WAFFLE_TYPE::WAFFLE_3);

    // Nine columns fill the portrait screen's width with a margin.
    platform::GameObject* cameraObject = w().createObject("Main Camera");
    auto* camera = cameraObject->addComponent<platform::Camera>();
    const float width = cols * tussle::itemGrid::NodeSize() + 0.6f;
    camera->orthographicSize = width / 540.0f * 960.0f * 0.5f;
    cameraObject->transform().setPosition({0, -1, -10});
    frames(2);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("has no field"), std::string::npos) << line;
        EXPECT_EQ(line.find("missing template"), std::string::npos) << line;
    }

    const char* file = std::getenv("TUSSLE_BOARD_PICTURE");
    auto sdl = platform::makeSdlBackend();
    platform::BackendOptions options;
    options.hidden = true;
    options.width = engine->screenWidth();
    options.height = engine->screenHeight();
    options.assetsDir = TUSSLE_ASSETS_DIR;
    ASSERT_TRUE(sdl->open(options));
    EXPECT_TRUE(sdl->savePng(engine->lastDrawList(), file != nullptr ? file : "/tmp/tussle_board_pieces.png"));
    sdl->close();
}

}  // namespace
}  // namespace boardtest
