#pragma once

// The game's persistent data folder. Every operation takes a plain file name
// inside the folder: a name that is empty, ".", contains "/", a NUL byte or
// ".." is refused (logged, reported as failure), so no outside text can steer
// a path elsewhere. Failures are logged and reported through the return value;
// nothing throws. Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DataFolder {
public:
    // Root = $XDG_DATA_HOME/tussle when that is set to an absolute path,
    // else $HOME/.local/share/tussle, else ./tussle.
    DataFolder();
    explicit DataFolder(std::filesystem::path root);

    static std::filesystem::path defaultRoot();

    // The folder itself is created on demand by the first write.
    const std::filesystem::path& root() const { return root_; }

    bool exists(std::string_view name) const;

    // The whole file; nullopt when it is missing (not logged) or unreadable
    // (logged).
    std::optional<std::string> readAll(std::string_view name) const;

    // A missing file counts as removed.
    bool remove(std::string_view name) const;

    // Atomic replace: writes name + ".tmp" beside it, syncs it to disk, renames
    // it over the old file and syncs the folder. A crash at any point leaves
    // either the old or the new content under `name`.
    bool replace(std::string_view name, std::string_view bytes) const;

    // Moves a file that cannot be decoded out of the way to name + ".corrupt",
    // shifting older copies to ".corrupt.1" and ".corrupt.2" (the oldest beyond
    // that is dropped), and logs that the file was damaged and where it went.
    bool keepAside(std::string_view name) const;

private:
    std::optional<std::filesystem::path> pathOf(std::string_view name, std::string_view action) const;
    bool ensureRoot() const;

    std::filesystem::path root_;
};

// A process that must leave no trace (a forked copy trying something out)
// switches every write of the process off: the data folder's writes, removals
// and set-asides do nothing and report success (so the game goes on as it
// would), the log drops every line, and analytics, screenshots and outside
// programs are left out. Off by default; not meant to be switched back.
void setWritesNothing(bool on);
bool writesNothing();

// The process-wide data folder.
DataFolder& dataFolder();
void setDataFolder(const std::filesystem::path& root);

}  // namespace platform
