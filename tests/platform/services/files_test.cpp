/*
 * Checks the folder that holds the data files: reading and replacing whole files, refusing names
 * that are not plain file names, rotating damaged copies, and choosing the default place. The
 * fixture gives each test its own data path inside a temporary folder and keeps the log off
 * stderr, while LogCapture shows which lines were logged. The tests at the end change environment
 * variables or the process-wide folder and put the old values back, since later tests in the same
 * process would see them.
 */
#include "platform/services/files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/log.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using platform::DataFolder;
using services_test::readFile;
using services_test::TempFolder;
using services_test::writeFile;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLogToStderr(false); }
    void TearDown() override { platform::setLogToStderr(true); }

    // directory_iterator gives names in no fixed order, so they are sorted before a test compares
    // them. It throws if root does not exist.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are built in this order and each needs the one before it: root is a path inside
    // temp, and folder is built from root.
    TempFolder temp;
    fs::path root = temp.path() / "data";
    DataFolder folder{root};
};

TEST_F(DataFolderTest, ReplaceCreatesFolderOnDemandAndRoundTripsBytes) {
    // The length is given because the text holds a zero byte; without it the string would end
    // after the "a".
    const std::string bytes("a\0b\xff\n", 5);
    ASSERT_FALSE(fs::exists(root));
    ASSERT_TRUE(folder.replace("gamedata.dat", bytes));
    EXPECT_TRUE(folder.exists("gamedata.dat"));
    EXPECT_EQ(folder.readAll("gamedata.dat"), bytes);

    ASSERT_TRUE(folder.replace("gamedata.dat", "new"));
    EXPECT_EQ(folder.readAll("gamedata.dat"), "new");
    ASSERT_TRUE(folder.replace("gamedata.dat", ""));
    // An empty file reads as an empty string, which is different from the nullopt of a missing
    // file.
    EXPECT_EQ(folder.readAll("gamedata.dat"), "");
    EXPECT_EQ(entries(), std::vector<std::string>{"gamedata.dat"});  // no .tmp left behind
}

TEST_F(DataFolderTest, MissingFileReadsAsNothingAndRemovesWithoutError) {
    platform::LogCapture capture;
    EXPECT_FALSE(folder.exists("ai.dat"));
    EXPECT_EQ(folder.readAll("ai.dat"), std::nullopt);
    EXPECT_TRUE(folder.remove("ai.dat"));
    EXPECT_TRUE(capture.lines().empty());

    ASSERT_TRUE(folder.replace("ai.dat", "x"));
    EXPECT_TRUE(folder.remove("ai.dat"));
    EXPECT_FALSE(folder.exists("ai.dat"));
}

TEST_F(DataFolderTest, NamesThatAreNotPlainFileNamesAreRefusedAndLogged) {
    fs::create_directories(root / "sub");
    writeFile(temp.path() / "outside", "keep");
    const std::vector<std::string> bad = {"",       ".",    "..",   "../outside",          "sub/file",
                                          "/tmp/x", "a..b", "sub/", std::string("a\0b", 3)};
    for (const auto& name : bad) {
        SCOPED_TRACE(testing::PrintToString(name));
        // A new capture for each name keeps the count exact: five calls, one log line from each,
        // exists() included.
        platform::LogCapture capture;
        EXPECT_FALSE(folder.exists(name));
        EXPECT_EQ(folder.readAll(name), std::nullopt);
        EXPECT_FALSE(folder.replace(name, "x"));
        EXPECT_FALSE(folder.remove(name));
        EXPECT_FALSE(folder.keepAside(name));
        EXPECT_EQ(capture.lines().size(), 5u);
    }
    EXPECT_EQ(readFile(temp.path() / "outside"), "keep");
    EXPECT_EQ(entries(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(fs::is_empty(root / "sub"));
}

TEST_F(DataFolderTest, KeepAsideRotatesTheLastThreeDamagedCopies) {
    // Each round pushes the older copies one place on. After round 3 the copies are v3, v2 and v1;
    // round 4 puts v4 in front, moves v3 to .1 and v2 to .2, and v1 is dropped.
    for (int round = 1; round <= 4; ++round) {
        ASSERT_TRUE(folder.replace("gamedata.dat", "v" + std::to_string(round)));
        platform::LogCapture capture;
        ASSERT_TRUE(folder.keepAside("gamedata.dat"));
        EXPECT_TRUE(capture.contains("gamedata.dat was damaged and kept aside as gamedata.dat.corrupt"));
        EXPECT_FALSE(folder.exists("gamedata.dat"));
    }
    EXPECT_EQ(folder.readAll("gamedata.dat.corrupt"), "v4");
    EXPECT_EQ(folder.readAll("gamedata.dat.corrupt.1"), "v3");
    EXPECT_EQ(folder.readAll("gamedata.dat.corrupt.2"), "v2");
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"gamedata.dat.corrupt", "gamedata.dat.corrupt.1", "gamedata.dat.corrupt.2"}));
}

TEST_F(DataFolderTest, KeepAsideOfMissingFileFailsAndLogs) {
    platform::LogCapture capture;
    EXPECT_FALSE(folder.keepAside("friendsdata.dat"));
    EXPECT_TRUE(capture.contains("friendsdata.dat"));
}

TEST_F(DataFolderTest, WriteIntoUnusableFolderFailsWithLogLine) {
    // A plain file takes the folder's path, so the folder cannot be made; the write has to fail
    // and leave that file alone.
    writeFile(root, "a file where the folder should be");
    platform::LogCapture capture;
    EXPECT_FALSE(folder.replace("gamedata.dat", "x"));
    EXPECT_FALSE(capture.lines().empty());
    EXPECT_EQ(readFile(root), "a file where the folder should be");
}

// Sets an environment variable for the length of a scope, or unsets it when value is null, and
// restores the earlier state in the destructor. An empty old_ means the variable was not set at
// all, which is kept apart from one set to an empty string.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv or unsetenv runs, because either may invalidate
        // the pointer from getenv.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderRoot, DefaultFollowsXdgDataHomeThenHome) {
    EnvVar home("HOME", "/home/player");
    {
        EnvVar xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolder::defaultRoot(), fs::path("/data/xdg/tussle"));
    }
    // An empty or relative XDG_DATA_HOME counts as not set, so the root falls back to .local/share
    // under HOME.
    for (const char* ignored : {"", "relative/dir"}) {
        EnvVar xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DataFolder::defaultRoot(), fs::path("/home/player/.local/share/tussle"));
    }
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder::defaultRoot(), fs::path("/home/player/.local/share/tussle"));
}

TEST(DataFolderRoot, SetDataFolderMovesTheProcessWideFolder) {
    const fs::path before = platform::dataFolder().root();
    TempFolder temp;
    platform::setDataFolder(temp.path());
    EXPECT_EQ(platform::dataFolder().root(), temp.path());
    ASSERT_TRUE(platform::dataFolder().replace("prefs.json", "{}"));
    EXPECT_EQ(readFile(temp.path() / "prefs.json"), "{}");
    platform::setDataFolder(before);
}

}  // namespace
