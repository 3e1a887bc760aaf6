#pragma once
// How the SDL backend draws a DrawList with an SDL_Renderer: SVG art
// rasterised once at the whole pixel size it is drawn at (and again when that
// size changes for good) and copied 1:1, opaque art copied without blending,
// text rendered with SDL_ttf and kept, and, on a target that keeps its
// picture between frames, only the areas where a list differs from the one
// drawn before drawn again.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_list.hpp"

namespace platform::sdl {

// SDL's last error, or "unknown error".
std::string sdlError();

// A 32-bit ARGB surface (null when out of memory).
SDL_Surface* makeSurface(int w, int h);

// What the painters of one backend share: the art folder, the open fonts and
// the messages logged once. Destroy it before TTF_Quit.
class PainterShared {
public:
    explicit PainterShared(std::filesystem::path assetsDir);
    ~PainterShared();
    PainterShared(const PainterShared&) = delete;
    PainterShared& operator=(const PainterShared&) = delete;

    // The language of the texts: a text of Han characters only is drawn
    // with the Japanese or Korean face when it is Japanese or Korean.
    void setTextLanguage(const std::string& language);

    struct State;
    State& state() { return *state_; }

private:
    std::unique_ptr<State> state_;
};

// Draws on one renderer and keeps that renderer's textures.
class Painter {
public:
    // `opaqueFormat`: the pixel format opaque art is kept in (the format of
    // the surface a software renderer draws into); 0 keeps it as rasterised.
    Painter(SDL_Renderer* renderer, PainterShared& shared, Uint32 opaqueFormat = 0);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Draws the whole list on the current target.
    void draw(const DrawList& list);
    // Draws `list` over what the target still holds from the list of the
    // call before: only the areas where the two differ are drawn again, each
    // wholly (the clear colour, then every command that reaches into it, in
    // order), so the picture is the one a whole draw makes. `whole` (or a
    // list that differs nearly everywhere) draws everything. A turned
    // picture that moved less than half a pixel since it was drawn is left
    // as it is (a breathing figure is drawn at the pace it visibly moves).
    void drawChanges(const DrawList& list, bool whole);
    // The target no longer holds the list drawn last (the next drawChanges draws everything).
    void forgetShown();
    // The areas of the target the last drawChanges drew: the whole target,
    // some areas, or none (nothing to show changed).
    std::vector<SDL_Rect> lastDrawn() const;
    // When only turned pictures moved in the last drawChanges (drawn where
    // they moved a step, else left as drawn): how many frames, at the pace
    // they moved in it, until the first of them will have moved a step from
    // where it shows (infinite when none is moving). Negative after any
    // other change, or a whole draw.
    double quietFrames() const;
    // The turned poses kept for the window's frames (software renderer):
    // their bytes (bounded) and how many.
    size_t turnedBytes() const;
    size_t turnedCount() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
