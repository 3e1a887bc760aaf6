/*
 * Chooses the assets folder, once per process: the installed one found from the running program's
 * own path, else the TUSSLE_ASSETS_DIR set at build time, else "assets" under the working
 * directory.
 */
#include "platform/app/assets_dir.hpp"

#include <system_error>

namespace platform {

std::filesystem::path installedAssetsDir(const std::filesystem::path& program) {
    if (program.empty()) return {};
    std::error_code ec;
    // /usr/bin/tussle loses two path parts and leads to /usr/share/tussle/assets.
    const std::filesystem::path dir = program.parent_path().parent_path() / "share" / "tussle" / "assets";
    if (!std::filesystem::is_directory(dir / "scenes", ec)) return {};
    return dir.lexically_normal();
}

std::filesystem::path defaultAssetsDir() {
    // The program does not move while it runs: look once.
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        // If the link cannot be read, an empty path goes on and the fallbacks apply.
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (std::filesystem::path installed = installedAssetsDir(ec ? std::filesystem::path() : program);
            !installed.empty())
            return installed;
#ifdef TUSSLE_ASSETS_DIR
        return std::filesystem::path(TUSSLE_ASSETS_DIR);
#else
        return std::filesystem::path("assets");
#endif
    }();
    return dir;
}

}  // namespace platform
