#pragma once
// A headless run whose device input comes through the SDL backend's event
// path: events pushed with SDL_PushEvent reach the game as a window's would,
// while time keeps the headless backend's fixed steps.
#include <SDL.h>

#include <memory>

#include "platform/backend/backend.hpp"

namespace testsupport {

class SdlEventsBackend final : public platform::Backend {
public:
    SdlEventsBackend() : time_(platform::makeHeadlessBackend()), events_(platform::makeSdlBackend()) {}

    bool open(const platform::BackendOptions& options) override {
        platform::BackendOptions hidden = options;
        hidden.hidden = true;  // no window: events only
        return time_->open(options) && events_->open(hidden);
    }
    void close() override {
        events_->close();
        time_->close();
    }
    void pollInput(platform::RawInput& out) override { events_->pollInput(out); }
    double frameDelta() override { return time_->frameDelta(); }
    void present(const platform::DrawList& list) override { time_->present(list); }
    bool savePng(const platform::DrawList& list, const std::filesystem::path& file) override {
        return events_->savePng(list, file);
    }
    int screenWidth() const override { return time_->screenWidth(); }
    int screenHeight() const override { return time_->screenHeight(); }
    void attachMixer(platform::Mixer* mixer) override { time_->attachMixer(mixer); }
    bool isHeadless() const override { return true; }
    std::string systemLanguage() const override { return "EN"; }

private:
    std::unique_ptr<platform::Backend> time_, events_;
};

// Events as a window's devices send them. Finger positions are screen pixels
// here; SDL's own are 0..1 of the window.
inline void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}
inline void pushMouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}
inline void pushFinger(Uint32 type, SDL_FingerID id, float x, float y, int screenW, int screenH) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / float(screenW);
    e.tfinger.y = y / float(screenH);
    SDL_PushEvent(&e);
}
// A click whose press and release reach the window between two frames.
inline void pushQuickClick(int x, int y) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    pushMouseButton(SDL_MOUSEBUTTONUP, x, y);
}
inline void pushTouchTap(float x, float y, int screenW, int screenH) {
    pushFinger(SDL_FINGERDOWN, 41, x, y, screenW, screenH);
    pushFinger(SDL_FINGERUP, 41, x, y, screenW, screenH);
}

}  // namespace testsupport
