// Where an installed game and a game run from its build folder find their assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/assets_dir.hpp"

using platform::installedAssetsDir;
namespace fs = std::filesystem;

namespace {

struct Tree {
    fs::path root = fs::temp_directory_path() /
                    ("tussle_assets_dir_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Tree() { fs::remove_all(root); }
    ~Tree() { fs::remove_all(root); }
    fs::path program() const { return root / "bin" / "tussle"; }
    void make(const fs::path& dir) const { fs::create_directories(root / dir); }
};

TEST(AssetsDir, AnInstalledGameFindsItsAssetsBesideItsProgram) {
    Tree t;
    t.make("bin");
    t.make("share/tussle/assets/scenes");
    EXPECT_EQ(installedAssetsDir(t.program()), (t.root / "share/tussle/assets").lexically_normal());
}

TEST(AssetsDir, AFolderWithoutScenesOrNoFolderIsNotAnInstall) {
    Tree t;
    t.make("bin");
    EXPECT_TRUE(installedAssetsDir(t.program()).empty());
    t.make("share/tussle/assets");  // assets without their scenes: a broken or foreign install
    EXPECT_TRUE(installedAssetsDir(t.program()).empty());
    std::ofstream(t.root / "share/tussle/assets/scenes") << "a file, not a folder";
    EXPECT_TRUE(installedAssetsDir(t.program()).empty());
    EXPECT_TRUE(installedAssetsDir({}).empty());
}

TEST(AssetsDir, TheBuildFolderGameUsesTheSourceAssets) {
    // The test binary lives in the build folder, with no share/tussle beside it.
    EXPECT_TRUE(fs::is_directory(platform::defaultAssetsDir() / "scenes"));
}

}  // namespace
