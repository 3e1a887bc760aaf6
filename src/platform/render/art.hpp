#pragma once
// Where art files live and how big they are, read straight from the files so
// that the headless build lays sprites out at exactly the sizes the window
// build draws. Art is addressed by a relative name without extension,
// e.g. "pieces/blue" for assets/art/pieces/blue.svg (or .png; SVG wins).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace platform {

// True for a relative name of plain components ("pieces/blue"); false for
// empty names, absolute paths, "." or ".." components, backslashes and
// empty components, so a name from a data file never leaves the art folder.
bool isValidArtName(const std::string& name);

// The art file for `name` under assetsDir/art: the .svg when it exists, else
// the .png when it exists, else an empty path (also for invalid names).
std::filesystem::path artPath(const std::filesystem::path& assetsDir, const std::string& name);

// Intrinsic size in pixels: an SVG's root width/height (units converted at
// 96 dpi; a missing or percentage size falls back to the viewBox), a PNG's
// header. Results, including failures, are cached per (assetsDir, name).
// Nothing is logged; callers report missing art themselves.
std::optional<Vec2> artPixelSize(const std::filesystem::path& assetsDir, const std::string& name);

// Forgets cached sizes (for tools and tests that rewrite art files).
void clearArtSizeCache();

// The readers behind artPixelSize, on file contents.
std::optional<Vec2> svgPixelSize(std::string_view text);
std::optional<Vec2> pngPixelSize(std::string_view bytes);

}  // namespace platform
