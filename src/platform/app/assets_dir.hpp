#pragma once
// Where the game's assets are found when a run names none.
#include <filesystem>

namespace platform {

// An installed game keeps its assets beside its program, in
// <prefix>/share/tussle/assets for <prefix>/bin/tussle; a game run from its
// build folder uses the source tree's assets it was built from.
std::filesystem::path defaultAssetsDir();

// The installed folder for a program at `program`, when it holds assets
// (their scenes); else empty.
std::filesystem::path installedAssetsDir(const std::filesystem::path& program);

}  // namespace platform
