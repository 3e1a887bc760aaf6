#pragma once

// Key-value preferences of integers, floats and strings, kept in memory and
// saved as the one file "prefs.json" in the data folder.
//
// Types: a key holds one value of one type; setting it with another type
// replaces it. Reading a key as a type it does not hold (or a missing key)
// gives the caller's default.
//
// Saving: writes are visible to reads at once. flush() asks for a save and
// endFrame(), which the frame loop calls at the end of every frame, writes the
// file once if any flush was asked for in that frame, so many flushes in one
// frame cost one write. A process killed after that frame keeps everything
// flushed; a kill inside the frame that flushed can lose that frame's changes
// only. shutdown() (orderly exit) saves whatever is unsaved. Nothing is saved
// from the destructor.
//
// The file is replaced atomically. A damaged file found by load() is kept
// aside (DataFolder::keepAside) and the store starts empty; a single entry of
// the wrong kind (a number too large for a double among them) is skipped with
// a log line. Main thread only.
//
// Ranges: the game names the bounds of its integer keys (limitInt). An entry
// outside its bounds is dropped with a log line when the file is loaded, and
// when the bounds are named after the load, so every reader sees either a
// value in range or its own default.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/files.hpp"

namespace platform {

class Prefs {
public:
    // Unbound: works in memory until open() binds it to a folder.
    Prefs() = default;
    // Binds to `folder` and loads it. `folder` must outlive this object.
    explicit Prefs(DataFolder& folder) { open(folder); }

    // Binds to `folder` and loads its file, dropping what was in memory.
    void open(DataFolder& folder);
    // Reloads the file of the bound folder, dropping what was in memory.
    void load();

    int32_t getInt(std::string_view key, int32_t def = 0) const;
    void setInt(std::string_view key, int32_t value);
    float getFloat(std::string_view key, float def = 0.0f) const;
    // A NaN or infinite value cannot be saved and is ignored with a log line.
    void setFloat(std::string_view key, float value);
    std::string getString(std::string_view key, std::string_view def = "") const;
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    void flush();
    void endFrame();
    void shutdown();

    // Bounds lo..hi of the integer key `key`, for every store of the process;
    // a key ending in '*' names every key that starts with the rest. The
    // process-wide store, once it exists, is checked at once.
    static void limitInt(std::string key, int32_t lo, int32_t hi);
    static void clearLimits();

private:
    using Value = std::variant<int32_t, float, std::string>;

    void set(std::string_view key, Value value);
    bool save();
    // Drops every integer entry outside its bounds, with a log line each.
    void applyLimits();

    DataFolder* folder_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool flushRequested_ = false;
};

// The process-wide store, bound to dataFolder() and loaded on first use (so
// setDataFolder() must come before it).
Prefs& prefs();

}  // namespace platform
