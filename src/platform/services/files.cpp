/*
 * Reads, replaces, removes and sets aside files in one data folder. Public file operations first
 * turn the name into a path, which refuses names that could leave the folder, and those that
 * change files then stop early with success when writing is switched off. A replacement goes
 * through a temporary file, so the visible name changes only after the new bytes are synced.
 * System call errors are turned into log lines and return values, with errno saved wherever later
 * calls could overwrite it.
 */
#include "platform/services/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/services/log.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_writesNothing{false};

std::string errnoText(int err) { return std::strerror(err); }

// A slash would reach into another folder, and a NUL would cut the path short once it is passed as
// a C string.
bool validName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return false;
    }
    // Refuses two dots anywhere, so "a..b" fails too, while "save.json" passes.
    return name.find("..") == std::string_view::npos;
}

// Closes a file descriptor on every path out of a scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // Copying is off because two owners would close the same descriptor twice.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Returns 0 or the errno of a failed close.
    int close() {
        int err = 0;
        if (fd_ >= 0 && ::close(fd_) != 0) {
            err = errno;
        }
        // Cleared even when close failed, so the destructor does not close a number that may by
        // then belong to another file.
        fd_ = -1;
        return err;
    }

private:
    int fd_;
};

// write() may take only part of the bytes, so the loop moves on by what was accepted: if 10 bytes
// are given and 4 taken, the next call offers 6. An interrupted call is repeated, and empty input
// succeeds without a call.
bool writeAll(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename inside `dir` durable. Filesystems that cannot sync a folder
// (EINVAL) are accepted as they are.
bool syncFolder(const fs::path& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        logError("cannot open folder " + dir.string() + " to sync it: " + errnoText(errno));
        return false;
    }
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        logError("cannot sync folder " + dir.string() + ": " + errnoText(errno));
        return false;
    }
    return true;
}

// Renames `from` to `to` when `from` exists. A missing `from` is no error.
bool renameIfPresent(const fs::path& from, const fs::path& to) {
    // ENOENT also arises when the folder of `to` is missing; here both names lie in the same
    // folder.
    if (::rename(from.c_str(), to.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    logError("cannot rename " + from.string() + " to " + to.string() + ": " + errnoText(errno));
    return false;
}

}  // namespace

DataFolder::DataFolder() : root_(defaultRoot()) {}

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

fs::path DataFolder::defaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, since the folder would then depend on the working
    // directory.
    if (xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "tussle";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "share" / "tussle";
    }
    return fs::path(".") / "tussle";
}

// Every file operation gets its path here, so the name check cannot be skipped; `action` only
// fills in the log line.
std::optional<fs::path> DataFolder::pathOf(std::string_view name, std::string_view action) const {
    if (!validName(name)) {
        logError(std::string("refused to ") + std::string(action) + " \"" + std::string(name) +
                 "\": not a plain file name");
        return std::nullopt;
    }
    return root_ / fs::path(std::string(name));
}

bool DataFolder::ensureRoot() const {
    // Creating the folder would itself be a write, so it is left out as well.
    if (writesNothing()) return true;
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) {
        logError("cannot create data folder " + root_.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool DataFolder::exists(std::string_view name) const {
    const auto path = pathOf(name, "look for");
    if (!path) {
        return false;
    }
    struct stat st {};
    // Folders and other special files count as absent; symbolic links are followed to their
    // target.
    return ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> DataFolder::readAll(std::string_view name) const {
    const auto path = pathOf(name, "read");
    if (!path) {
        return std::nullopt;
    }
    Fd fd(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // A file that was never saved is a normal case, so only other errors are logged.
        if (errno != ENOENT) {
            logError("cannot open " + path->string() + ": " + errnoText(errno));
        }
        return std::nullopt;
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            logError("cannot read " + path->string() + ": " + errnoText(errno));
            return std::nullopt;
        }
        // Zero bytes means the end of the file. An empty file therefore gives an empty string, not
        // nullopt.
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    return content;
}

bool DataFolder::remove(std::string_view name) const {
    const auto path = pathOf(name, "remove");
    if (!path) {
        return false;
    }
    // The name is checked before this, so a bad name still fails in a process that writes nothing.
    if (writesNothing()) {
        return true;
    }
    if (::unlink(path->c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    logError("cannot remove " + path->string() + ": " + errnoText(errno));
    return false;
}

bool DataFolder::replace(std::string_view name, std::string_view bytes) const {
    const auto path = pathOf(name, "write");
    if (!path) {
        return false;
    }
    if (writesNothing()) {
        return true;
    }
    if (!ensureRoot()) {
        return false;
    }
    fs::path temp = *path;
    // The temporary file sits in the same folder because rename() is atomic only within one
    // filesystem. Its name is fixed, so a file called name + ".tmp" would be overwritten by a save
    // of `name`.
    temp += ".tmp";

    // O_TRUNC clears what an interrupted save may have left behind.
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        logError("cannot create " + temp.string() + ": " + errnoText(errno));
        return false;
    }
    int err = 0;
    const char* step = "write";
    bool ok = writeAll(fd.get(), bytes, err);
    // The bytes must reach the disk before the rename; otherwise a crash could leave the new name
    // on empty or partial content.
    if (ok && ::fsync(fd.get()) != 0) {
        err = errno;
        step = "sync";
        ok = false;
    }
    // The file is closed on success and failure alike, but a close error counts only when no
    // earlier step failed, so the log names the first cause.
    if (const int closeErr = fd.close(); ok && closeErr != 0) {
        err = closeErr;
        step = "close";
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
        err = errno;
        step = "rename";
        ok = false;
    }
    if (!ok) {
        logError(std::string("cannot ") + step + " " + temp.string() + ": " + errnoText(err));
        ::unlink(temp.c_str());
        return false;
    }
    // A false here means the folder sync failed; the new content already stands under `name`.
    return syncFolder(root_);
}

bool DataFolder::keepAside(std::string_view name) const {
    const auto path = pathOf(name, "keep aside");
    if (!path) {
        return false;
    }
    if (writesNothing()) {
        return true;
    }
    const auto aside = [&](const char* suffix) {
        fs::path p = *path;
        p += suffix;
        return p;
    };
    // Rotation is best effort: an old copy that cannot move is overwritten
    // rather than keeping the damaged file where the next save lands.
    const fs::path newest = aside(".corrupt");
    // The older copy moves first. In the other order, ".corrupt" would land on ".corrupt.1" and
    // then be carried on to ".corrupt.2", losing a copy.
    renameIfPresent(aside(".corrupt.1"), aside(".corrupt.2"));
    renameIfPresent(newest, aside(".corrupt.1"));
    if (::rename(path->c_str(), newest.c_str()) != 0) {
        // Saved at once, because building the log text may change errno.
        const int err = errno;
        if (err == ENOENT) {
            logError("cannot keep " + std::string(name) + " aside: there is no such file");
        } else {
            logError(std::string(name) + " was damaged but could not be kept aside as " + newest.filename().string() +
                     ": " + errnoText(err));
        }
        return false;
    }
    logError(std::string(name) + " was damaged and kept aside as " + newest.filename().string());
    // The file has already moved, so a failed sync is logged but does not change the result.
    syncFolder(root_);
    return true;
}

void setWritesNothing(bool on) { g_writesNothing.store(on); }

bool writesNothing() { return g_writesNothing.load(); }

DataFolder& dataFolder() {
    static DataFolder instance;
    return instance;
}

// Assigns into the one instance, so references already taken from dataFolder() see the new root
// too.
void setDataFolder(const fs::path& root) { dataFolder() = DataFolder(root); }

}  // namespace platform
