/*
 * Tests the typed key-value store kept as prefs.json in a data folder. Setters change memory at
 * once; flush only asks for a save, endFrame carries it out, and shutdown saves without either.
 * Tests imitate a killed process by opening a second store on the same folder, which sees only
 * what reached the disk. The rest covers loading: a damaged file is set aside whole, while a bad
 * or out-of-bounds entry is dropped alone with a log line.
 */
#include "platform/services/prefs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/log.hpp"
#include "temp_folder.hpp"

namespace {

using platform::DataFolder;
using platform::Prefs;
using services_test::readFile;
using services_test::TempFolder;
using services_test::writeFile;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLogToStderr(false); }
    void TearDown() override { platform::setLogToStderr(true); }

    // What a later run sees if this process died right now.
    Prefs afterKill() { return Prefs(folder); }

    // The order of these three members matters: folder is built from temp's path and prefs from
    // folder. Destruction runs in reverse, so the directory is removed last.
    TempFolder temp;
    DataFolder folder{temp.path()};
    Prefs prefs{folder};
};

TEST_F(PrefsTest, MissingOrOtherTypedKeysReadAsTheDefault) {
    EXPECT_EQ(prefs.getInt("Lives"), 0);
    EXPECT_EQ(prefs.getInt("Lives", 5), 5);
    EXPECT_EQ(prefs.getFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs.getString("LifeUpdateTime", "none"), "none");
    EXPECT_FALSE(prefs.hasKey("Lives"));

    prefs.setInt("i", 3);
    prefs.setFloat("f", 1.5f);
    prefs.setString("s", "7");
    // No conversion between types takes place: the int 3 does not read as 3.0, nor the string "7"
    // as 7. The key still counts as present, whatever type is asked for.
    EXPECT_EQ(prefs.getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getString("i", "d"), "d");
    EXPECT_EQ(prefs.getInt("f", -1), -1);
    EXPECT_EQ(prefs.getString("f", "d"), "d");
    EXPECT_EQ(prefs.getInt("s", -1), -1);
    EXPECT_EQ(prefs.getFloat("s", -1.0f), -1.0f);
    for (const char* key : {"i", "f", "s"}) {
        EXPECT_TRUE(prefs.hasKey(key)) << key;
    }
}

TEST_F(PrefsTest, WritesAreVisibleAtOnceAndANewTypeReplacesTheOld) {
    prefs.setInt("Bildirim", 1);
    EXPECT_EQ(prefs.getInt("Bildirim"), 1);
    prefs.setInt("Bildirim", 0);
    // The default 9 tells a stored 0 apart from a missing key.
    EXPECT_EQ(prefs.getInt("Bildirim", 9), 0);
    prefs.setString("Bildirim", "on");
    EXPECT_EQ(prefs.getString("Bildirim"), "on");
    // A key holds one value of one type, so storing the string must remove the int; otherwise both
    // would be saved under the same name.
    EXPECT_EQ(prefs.getInt("Bildirim", 9), 9);
}

TEST_F(PrefsTest, FlushedValuesSurviveAKillAfterTheFrame) {
    const float tenth = 0.1f;
    prefs.setInt("Lives", 4);
    // The extremes check that the text form in the file loses nothing: the smallest int, a
    // fraction with no exact binary form, and the smallest positive float.
    prefs.setInt("min", std::numeric_limits<int32_t>::min());
    prefs.setFloat("tenth", tenth);
    prefs.setFloat("whole", 3.0f);
    prefs.setFloat("tiny", std::numeric_limits<float>::denorm_min());
    prefs.setString("LifeUpdateTime", "2026-12-27T11:22:43Z");
    prefs.setString("quoted", "a \"b\" \\ \n \xc3\xa9 \xf0\x9f\x98\x80");
    prefs.setString("", "empty key");
    prefs.flush();
    // Asking twice in one frame is allowed; the save still waits for endFrame.
    prefs.flush();
    prefs.endFrame();

    Prefs later = afterKill();
    EXPECT_EQ(later.getInt("Lives"), 4);
    EXPECT_EQ(later.getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(later.getFloat("tenth"), tenth);
    EXPECT_EQ(later.getFloat("whole", -1.0f), 3.0f);
    EXPECT_EQ(later.getInt("whole", -1), -1);  // still a float
    EXPECT_EQ(later.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(later.getString("LifeUpdateTime"), "2026-12-27T11:22:43Z");
    EXPECT_EQ(later.getString("quoted"), "a \"b\" \\ \n \xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_EQ(later.getString(""), "empty key");
}

TEST_F(PrefsTest, UnflushedChangesAreLostOnKillButSavedByShutdown) {
    prefs.setInt("kept", 1);
    prefs.flush();
    prefs.endFrame();

    prefs.setInt("late", 2);
    prefs.endFrame();  // no flush asked for: nothing written
    prefs.setInt("in frame", 3);
    prefs.flush();  // killed before this frame ended
    {
        Prefs later = afterKill();
        EXPECT_EQ(later.getInt("kept"), 1);
        EXPECT_FALSE(later.hasKey("late"));
        EXPECT_FALSE(later.hasKey("in frame"));
    }
    // Shutdown must write both pending changes, the one never flushed and the one whose frame did
    // not end.
    prefs.shutdown();
    Prefs later = afterKill();
    EXPECT_EQ(later.getInt("late"), 2);
    EXPECT_EQ(later.getInt("in frame"), 3);
}

TEST_F(PrefsTest, DeletionsPersistLikeWrites) {
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    prefs.setString("c", "x");
    prefs.flush();
    prefs.endFrame();

    prefs.deleteKey("a");
    // Deleting an unknown key is harmless and must not disturb the save that follows.
    prefs.deleteKey("never there");
    EXPECT_FALSE(prefs.hasKey("a"));
    prefs.flush();
    prefs.endFrame();
    {
        Prefs later = afterKill();
        EXPECT_FALSE(later.hasKey("a"));
        EXPECT_EQ(later.getInt("b"), 2);
    }

    // Clearing the store has to be saved like any other change, or the old file would bring "b"
    // and "c" back on the next run.
    prefs.deleteAll();
    EXPECT_FALSE(prefs.hasKey("b"));
    EXPECT_FALSE(prefs.hasKey("c"));
    prefs.flush();
    prefs.endFrame();
    Prefs later = afterKill();
    EXPECT_FALSE(later.hasKey("b"));
    EXPECT_FALSE(later.hasKey("c"));
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The samples cover an empty file, invalid or cut-off JSON, valid JSON of the wrong shape, and
    // a complete 15-character object followed by a NUL. The length 16 keeps that NUL in the
    // string; trailing bytes make the file damaged even though the object before them is complete.
    const std::vector<std::string> damaged = {
        "",         "not json",    "{\"int\":{\"a\":1}",   "[1,2]",
        "\"text\"", "{\"int\":5}", "{\"string\":[\"a\"]}", std::string("{\"int\":{\"a\":1}}\0", 16)};
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        writeFile(temp.path() / "prefs.json", bytes);
        // Removes the copy left by the previous round, so the check below can only find the one
        // made in this round.
        std::filesystem::remove(temp.path() / "prefs.json.corrupt");
        platform::LogCapture capture;
        Prefs loaded(folder);
        EXPECT_FALSE(loaded.hasKey("a"));
        EXPECT_TRUE(capture.contains("prefs.json was damaged and kept aside as prefs.json.corrupt"));
        EXPECT_EQ(readFile(temp.path() / "prefs.json.corrupt"), bytes);
        // The damaged file is moved, not copied, so the next save starts a new prefs.json.
        EXPECT_FALSE(folder.exists("prefs.json"));

        loaded.setInt("fresh", 1);
        loaded.flush();
        loaded.endFrame();
        EXPECT_EQ(Prefs(folder).getInt("fresh"), 1);
    }
}

TEST_F(PrefsTest, SingleBadEntriesAreSkippedWithALogLine) {
    writeFile(temp.path() / "prefs.json", R"({
        "int": {"ok": 1, "text": "2", "fraction": 1.5, "too big": 2147483648, "flag": true},
        "float": {"whole": 2, "fine": 0.25, "text": "x", "huge": 1e300, "null": null},
        "string": {"name": "Ali", "number": 3}
    })");
    platform::LogCapture capture;
    Prefs loaded(folder);
    EXPECT_EQ(loaded.getInt("ok"), 1);
    EXPECT_EQ(loaded.getFloat("whole"), 2.0f);
    EXPECT_EQ(loaded.getFloat("fine"), 0.25f);
    EXPECT_EQ(loaded.getString("name"), "Ali");
    for (const char* key : {"text", "fraction", "too big", "flag", "huge", "null", "number"}) {
        EXPECT_FALSE(loaded.hasKey(key)) << key;
    }
    // Four ints, three floats and one string are bad. The loop above names only seven keys because
    // "text" is bad in two sections. The value 2147483648 is one past the largest 32-bit int.
    EXPECT_EQ(capture.lines().size(), 8u);
    EXPECT_TRUE(capture.contains("\"too big\""));
    // Bad entries alone do not count as damage, so the file stays in place.
    EXPECT_TRUE(folder.exists("prefs.json"));
}

// A number too large even for a double is one bad entry like the others,
// not a damaged file.
TEST_F(PrefsTest, ANumberPastTheDoubleRangeIsDroppedLikeOtherBadEntries) {
    writeFile(temp.path() / "prefs.json", R"({"int": {"ok": 4, "huge": 1e400, "long": )" + std::string(400, '9') +
                                              R"(, "neg": -2.5E+999},
        "float": {"fine": 0.5, "huge": 1e400}, "string": {"name": "1e400"}})");
    platform::LogCapture capture;
    Prefs loaded(folder);
    EXPECT_EQ(loaded.getInt("ok"), 4);
    EXPECT_EQ(loaded.getFloat("fine"), 0.5f);
    // Inside quotes 1e400 is ordinary text, so the handling of huge numbers must not touch string
    // values.
    EXPECT_EQ(loaded.getString("name"), "1e400");
    for (const char* key : {"huge", "long", "neg"}) EXPECT_FALSE(loaded.hasKey(key)) << key;
    // Three ints and one float are dropped; "huge" appears in both sections and is logged for
    // each.
    EXPECT_EQ(capture.lines().size(), 4u);
    EXPECT_TRUE(capture.contains("preference \"huge\" is not a valid integer and was ignored"));
    EXPECT_TRUE(folder.exists("prefs.json"));
    EXPECT_FALSE(folder.exists("prefs.json.corrupt"));
}

// Bounds named by the game: a value outside them is dropped on load with a
// log line and its reader gets its own default; the bounds also reach a
// store that was loaded before they were named.
class PrefsLimits : public PrefsTest {
protected:
    void TearDown() override {
        // Limits are static and would otherwise filter the stores of later tests. The base
        // TearDown is called by hand because this override hides it.
        Prefs::clearLimits();
        PrefsTest::TearDown();
    }
};

TEST_F(PrefsLimits, ValuesOutsideTheirBoundsAreDroppedOnLoad) {
    writeFile(temp.path() / "prefs.json",
              R"({"int": {"Lives": -3, "isSoundEnabled": 7, "Q_Bomb": -1, "Q_Ok": 12, "WinLevel": 2, "other": -9}})");
    Prefs::limitInt("Lives", 0, 100);
    Prefs::limitInt("isSoundEnabled", 0, 1);
    Prefs::limitInt("WinLevel", 0, 5);
    // A trailing star makes the bounds apply to keys that begin with the text before it, here
    // Q_Bomb and Q_Ok.
    Prefs::limitInt("Q_*", 0, 1000);
    platform::LogCapture capture;
    Prefs loaded(folder);
    EXPECT_EQ(loaded.getInt("Lives", 5), 5);
    EXPECT_FALSE(loaded.hasKey("Lives"));
    EXPECT_FALSE(loaded.hasKey("isSoundEnabled"));
    EXPECT_FALSE(loaded.hasKey("Q_Bomb"));
    EXPECT_EQ(loaded.getInt("Q_Ok"), 12);
    EXPECT_EQ(loaded.getInt("WinLevel"), 2);
    EXPECT_EQ(loaded.getInt("other"), -9) << "a key without bounds is taken as it stands";
    // Lives, isSoundEnabled and Q_Bomb fall outside their bounds; WinLevel and Q_Ok are inside,
    // and "other" has none.
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_TRUE(capture.contains("preference \"Lives\" is -3, outside 0..100, and was ignored"));
    EXPECT_TRUE(capture.contains("preference \"Q_Bomb\" is -1, outside 0..1000, and was ignored"));
    // The next flush writes the file without them.
    loaded.flush();
    loaded.endFrame();
    // With the bounds gone, a Lives value still in the file would load again, so its absence below
    // proves that the file was rewritten without it.
    Prefs::clearLimits();
    EXPECT_FALSE(Prefs(folder).hasKey("Lives"));
    EXPECT_EQ(Prefs(folder).getInt("other"), -9);
}

TEST_F(PrefsLimits, BoundsNamedAfterTheLoadReachTheProcessWideStore) {
    platform::setDataFolder(temp.path());
    writeFile(temp.path() / "prefs.json", R"({"int": {"Lives": 500, "ach_bomb": 3}})");
    platform::prefs().load();
    // No bounds are set yet, so 500 must load; without this the later absence of the key would
    // prove nothing.
    ASSERT_EQ(platform::prefs().getInt("Lives"), 500);
    platform::LogCapture capture;
    // Naming bounds checks the values already loaded in the shared store at once, without another
    // load.
    Prefs::limitInt("Lives", 0, 100);
    Prefs::limitInt("ach_*", 0, 2);
    EXPECT_FALSE(platform::prefs().hasKey("Lives"));
    EXPECT_FALSE(platform::prefs().hasKey("ach_bomb"));
    EXPECT_EQ(capture.lines().size(), 2u);
    // The shared store outlives this test while the temp folder does not, so it is emptied and the
    // data folder is set back to the default.
    platform::prefs().deleteAll();
    platform::setDataFolder(DataFolder::defaultRoot());
}

TEST_F(PrefsTest, NonFiniteFloatIsIgnoredWithALogLine) {
    platform::LogCapture capture;
    prefs.setFloat("speed", 2.0f);
    prefs.setFloat("speed", std::nanf(""));
    prefs.setFloat("speed", std::numeric_limits<float>::infinity());
    // NaN and infinity have no JSON form. Each is refused with one log line, and the earlier value
    // stays.
    EXPECT_EQ(prefs.getFloat("speed"), 2.0f);
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(PrefsTest, FailedWriteIsRetriedByTheNextFlush) {
    const auto blocked = temp.path() / "blocked";
    // A plain file at the folder's path makes the save fail.
    writeFile(blocked, "a file where the folder should be");
    DataFolder badFolder(blocked);
    Prefs store(badFolder);
    store.setInt("Lives", 3);
    {
        platform::LogCapture capture;
        store.flush();
        store.endFrame();
        EXPECT_FALSE(capture.lines().empty());
    }
    std::filesystem::remove(blocked);
    // Nothing is set again before this flush, so the store must remember after the failed save
    // that it still has unsaved changes.
    store.flush();
    store.endFrame();
    EXPECT_EQ(Prefs(badFolder).getInt("Lives"), 3);
}

TEST_F(PrefsTest, OpenRebindsAndReloads) {
    prefs.setInt("here", 1);
    // Saves "here" first, because opening another folder replaces what is in memory.
    prefs.shutdown();

    TempFolder otherTemp;
    DataFolder other(otherTemp.path());
    prefs.open(other);
    EXPECT_FALSE(prefs.hasKey("here"));
    prefs.open(folder);
    EXPECT_EQ(prefs.getInt("here"), 1);
}

}  // namespace
