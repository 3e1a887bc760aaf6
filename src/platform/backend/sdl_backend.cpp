// The desktop backend: an SDL2 window with an SDL_Renderer (drawn by the
// painter of sdl_painter.hpp, with SDL2_image for art and SDL2_ttf for text)
// and an SDL audio device fed by the engine's mixer.
//
// The renderer: an accelerated one where a graphics device exists, else (and
// where OpenGL turns out to be drawn by the processor) SDL's software
// renderer straight into the window's surface. SDL_RENDER_DRIVER chooses
// otherwise. Frames keep the display's pace; a frame the engine hands over
// draws only what changed since the one before.
//
// Without a display (or when asked to run hidden) it draws with SDL's
// software renderer into a plain surface instead of a window, which needs no
// video driver at all, so screenshots work on build machines.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/backend/backend.hpp"
#include "platform/backend/sdl_painter.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

using sdl::makeSurface;
using sdl::Painter;
using sdl::PainterShared;
using sdl::sdlError;

constexpr double kMaxFrameDelta = 0.1;
constexpr double kPacedFrameSeconds = 1.0 / 60.0;  // frame pacing where the display's rate is unknown
// A wait ends this much before the frame's end: waking takes a moment, and a
// frame that vsync holds back then waits for the display rather than missing it.
constexpr double kPaceSlackSeconds = 0.0005;

// Whether the machine has a graphics device that OpenGL could draw with.
bool graphicsDevicePresent() {
    std::error_code ec;
    for (const char* dir : {"/dev/dri", "/dev"}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0 || name.rfind("nvidia", 0) == 0)
                return true;
        }
    }
    return false;
}

// Whether an OpenGL renderer is drawn by the processor (Mesa's llvmpipe,
// softpipe and the like), as its GL_RENDERER string says.
bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);  // glGetString
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (!text) return false;
    std::string name(reinterpret_cast<const char*>(text));
    for (char& ch : name) ch = char(std::tolower(uint8_t(ch)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

std::optional<std::string> languageCode(const char* text) {
    if (!text) return std::nullopt;
    const std::string_view s(text);
    if (s.size() < 2 || !std::isalpha(uint8_t(s[0])) || !std::isalpha(uint8_t(s[1]))) return std::nullopt;
    if (s.size() > 2 && std::isalpha(uint8_t(s[2]))) return std::nullopt;  // "C", "POSIX" and three-letter codes
    return std::string{char(std::toupper(uint8_t(s[0]))), char(std::toupper(uint8_t(s[1])))};
}

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override { close(); }

    bool open(const BackendOptions& options) override {
        close();
        options_ = options;
        width_ = options.width > 0 ? options.width : 540;
        height_ = options.height > 0 ? options.height : 960;

        // Without X11 or Wayland there is nothing to show a window on; probing
        // the drivers anyway only prints library noise. SDL_VIDEODRIVER still
        // picks a driver explicitly (e.g. kmsdrm on a bare console).
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const bool chosenDriver = asked && *asked;
        const bool noDisplay = !chosenDriver && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY");
        if (!options.hidden && noDisplay) {
            logInfo("video: no display (DISPLAY and WAYLAND_DISPLAY are unset); drawing off-screen");
        } else if (!options.hidden) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
                subsystems_ |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
                // With no display SDL settles on a driver that shows nothing;
                // unless that was asked for, draw off-screen the usual way.
                const char* driver = SDL_GetCurrentVideoDriver();
                const bool invisible =
                    driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
                if (invisible && !chosenDriver) {
                    logInfo("video: no display; drawing off-screen");
                    SDL_QuitSubSystem(SDL_INIT_VIDEO);
                    subsystems_ &= ~Uint32(SDL_INIT_VIDEO);
                } else {
                    openWindow();
                }
            } else {
                logInfo("video: no display (" + sdlError() + "); drawing off-screen");
            }
        }
        if (!renderer_ && !openOffscreen()) {
            close();
            return false;
        }
        if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
            logInfo("art: PNG support is missing (" + sdlError() + ")");
        }
        imgStarted_ = true;
        if (TTF_Init() == 0) {
            ttfStarted_ = true;
        } else {
            logInfo("text: SDL_ttf failed to start (" + sdlError() + "); text is not drawn");
        }
        shared_ = std::make_unique<PainterShared>(options.assetsDir);
        shared_->setTextLanguage(textLanguage_);
        painter_ = std::make_unique<Painter>(renderer_, *shared_, opaqueFormat());
        if (window_) {
            openAudio();
        }
        lastTick_ = SDL_GetPerformanceCounter();
        return true;
    }

    void close() override {
        if (audio_) {
            SDL_CloseAudioDevice(audio_);
            audio_ = 0;
        }
        mixer_.store(nullptr);
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
        painter_.reset();
        shared_.reset();  // closes the fonts, so before TTF_Quit
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        if (ttfStarted_) TTF_Quit();
        ttfStarted_ = false;
        if (imgStarted_) IMG_Quit();
        imgStarted_ = false;
        if (subsystems_) {
            SDL_QuitSubSystem(subsystems_);
            subsystems_ = 0;
            SDL_Quit();
        }
        fingers_.clear();
        mouseDown_ = false;
    }

    void pollInput(RawInput& out) override {
        if (!(subsystems_ & SDL_INIT_EVENTS)) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: out.quit = true; break;
            case SDL_KEYDOWN:
                switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    if (!e.key.repeat) out.backPressed = true;
                    break;
                case SDLK_BACKSPACE: out.backspace = true; break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: out.enter = true; break;
                default: break;
                }
                break;
            case SDL_TEXTINPUT: out.textInput.emplace_back(e.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches also arrive as mouse events; they are taken from the
                // finger events. One device points at a time: a press while a
                // finger is down is that touch's echo.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !fingers_.empty())
                    break;
                mouseDown_ = true;
                out.pointer.push_back({PointerPhase::Down, 0, float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                out.pointer.push_back({PointerPhase::Move, 0, float(e.motion.x), float(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                out.pointer.push_back({PointerPhase::Up, 0, float(e.button.x), float(e.button.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: finger(e.tfinger, out); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    refreshSize();
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: out.paused = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                    out.resumed = true;
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN: redraw_ = true; break;
                default: break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET: redraw_ = true; break;
            case SDL_RENDER_DEVICE_RESET:
                // Every texture is gone with the device: the painter and the canvas start afresh.
                if (renderer_ && shared_) painter_ = std::make_unique<Painter>(renderer_, *shared_, opaqueFormat());
                if (canvas_) SDL_DestroyTexture(canvas_);
                canvas_ = nullptr;
                redraw_ = true;
                break;
            default: break;
            }
        }
    }

    double frameDelta() override {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = double(now - lastTick_) / double(SDL_GetPerformanceFrequency());
        lastTick_ = now;
        // A stalled frame counts as at most kMaxFrameDelta; time spent waiting
        // for input on purpose counts in full.
        const double clamped = std::clamp(dt, 0.0, kMaxFrameDelta + waited_);
        waited_ = 0;
        lastDelta_ = clamped;
        // No device pulls the mixer: let its voices run out in real time.
        if (!audio_) {
            if (Mixer* mixer = mixer_.load()) mixer->advance(clamped);
        }
        return clamped;
    }

    bool wantsRedraw() const override { return redraw_; }

    void waitForInput(double seconds) override {
        // Off-screen frames only serve pictures: they keep the plain frame pace.
        if (!window_ || !(subsystems_ & SDL_INIT_EVENTS)) {
            pace();
            return;
        }
        const double wait = std::max(seconds, framePeriod_) - frameSeconds() - kPaceSlackSeconds;
        if (wait <= 0) return;
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_WaitEventTimeout(nullptr, int(std::ceil(wait * 1000.0)));  // the event stays queued for pollInput
        waited_ += double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    }

    std::optional<double> secondsUntilVisible() const override { return quietSeconds_; }

    void present(const DrawList& list) override {
        wholeNext_ = wholeNext_ || redraw_;
        redraw_ = false;
        quietSeconds_.reset();
        if (!window_ || !renderer_) {
            pace();  // off-screen: nothing to show, but keep real-time frames at a sane rate
            return;
        }
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        const bool scaled = list.width > 0 && list.height > 0 && (list.width != ow || list.height != oh);
        if (scaled) {
            // Laid out for an older size (the window was just resized): stretch for one frame.
            SDL_RenderSetScale(renderer_, float(ow) / float(list.width), float(oh) / float(list.height));
        }
        if (scaled) {
            // Straight to the window, and whole; the next frame starts afresh.
            painter_->draw(list);
            painter_->forgetShown();
            SDL_RenderPresent(renderer_);
            SDL_RenderSetScale(renderer_, 1, 1);
        } else if (useCanvas(ow, oh)) {
            // The window's own buffer is undefined after each present: the
            // picture is kept in the canvas and copied out whole, when it changed.
            SDL_SetRenderTarget(renderer_, canvas_);
            painter_->drawChanges(list, wholeNext_);
            SDL_SetRenderTarget(renderer_, nullptr);
            if (!painter_->lastDrawn().empty()) {
                SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
                SDL_RenderPresent(renderer_);
            }
        } else {
            // The software renderer draws into the window's surface, which
            // keeps its picture: only the areas drawn go to the screen.
            painter_->drawChanges(list, wholeNext_);
            const std::vector<SDL_Rect> areas = painter_->lastDrawn();
            const bool all = areas.size() == 1 && areas.front().w >= ow && areas.front().h >= oh;
            if (all) {
                SDL_RenderPresent(renderer_);
            } else if (!areas.empty()) {
                SDL_RenderFlush(renderer_);
                if (SDL_UpdateWindowSurfaceRects(window_, areas.data(), int(areas.size())) != 0)
                    SDL_RenderPresent(renderer_);
            }
        }
        wholeNext_ = false;
        // Only turned pictures moved: the frames until one will have moved a
        // visible step, at this frame's pace, need not be run.
        if (const double frames = painter_->quietFrames(); frames >= 0 && !scaled)
            quietSeconds_ = std::isfinite(frames) ? frames * lastDelta_ : kMaxFrameDelta;
        // Vsync does not always wait (a virtual display has no refresh to wait
        // for, and SDL's software renderer only says it does): frames keep
        // the display's pace either way.
        pace();
    }

    bool savePng(const DrawList& list, const std::filesystem::path& file) override {
        if (!renderer_ || !painter_) return false;
        const int w = list.width, h = list.height;
        if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
            logInfo("screenshot: refused size " + std::to_string(w) + "x" + std::to_string(h));
            return false;
        }
        SDL_Surface* shot = makeSurface(w, h);
        if (!shot) {
            logInfo("screenshot: out of memory (" + sdlError() + ")");
            return false;
        }
        bool drawn = false;
        if (SDL_RenderTargetSupported(renderer_)) {
            SDL_Texture* target =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (target && SDL_SetRenderTarget(renderer_, target) == 0) {
                painter_->draw(list);
                drawn =
                    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
                SDL_SetRenderTarget(renderer_, nullptr);
            }
            if (target) SDL_DestroyTexture(target);
        }
        if (!drawn) {
            // No render targets on this renderer: draw with a software renderer
            // straight into the picture (its textures last for this shot only).
            if (SDL_Renderer* soft = SDL_CreateSoftwareRenderer(shot)) {
                {
                    Painter painter(soft, *shared_);
                    painter.draw(list);
                }
                SDL_DestroyRenderer(soft);
                drawn = true;
            }
        }
        bool saved = false;
        if (drawn) {
            std::error_code ec;
            if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
            saved = IMG_SavePNG(shot, file.string().c_str()) == 0;
            if (!saved) logInfo("screenshot: cannot write " + file.string() + " (" + sdlError() + ")");
        } else {
            logInfo("screenshot: cannot draw off-screen (" + sdlError() + ")");
        }
        SDL_FreeSurface(shot);
        return saved;
    }

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    void attachMixer(Mixer* mixer) override {
        if (audio_) SDL_LockAudioDevice(audio_);
        mixer_.store(mixer);
        if (audio_) SDL_UnlockAudioDevice(audio_);
    }

    bool isHeadless() const override { return false; }

    void setTextLanguage(const std::string& language) override {
        textLanguage_ = language;
        if (shared_) shared_->setTextLanguage(language);
        redraw_ = true;
    }

    std::string systemLanguage() const override {
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            std::optional<std::string> code;
            if (locales[0].language) code = languageCode(locales[0].language);
            SDL_free(locales);
            if (code) return *code;
        }
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(var);
            if (value && *value) {
                if (const auto code = languageCode(value)) return *code;
                break;  // the first one set decides, as for the C library
            }
        }
        return "EN";
    }

private:
    bool createWindow() {
        const Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.windowHidden ? SDL_WINDOW_HIDDEN : 0);
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                   height_, flags);
        if (!window_) logInfo("video: cannot open a window (" + sdlError() + "); drawing off-screen");
        return window_ != nullptr;
    }

    // SDL's software renderer, presenting its surface straight to the window:
    // passing it through OpenGL would cost more than it saves, all the more
    // so when OpenGL itself is drawn in software.
    void createSoftwareRenderer() {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }

    void openWindow() {
        // The game draws only through SDL's render API, so SDL may batch its calls.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
        const bool driverChosen = asked && *asked;
        if (!createWindow()) return;
        if (driverChosen && SDL_strcasecmp(asked, "software") == 0) {
            createSoftwareRenderer();
        } else if (!driverChosen && !graphicsDevicePresent()) {
            logInfo("video: no graphics device; drawing with the software renderer");
            createSoftwareRenderer();
        } else {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (renderer_ && !driverChosen && drawsInSoftware(renderer_)) {
                // OpenGL drawn by the processor costs several times what SDL's
                // own software renderer does; the window starts again without it.
                logInfo("video: OpenGL is drawn in software here; using the software renderer");
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
                SDL_DestroyWindow(window_);
                window_ = nullptr;
                if (!createWindow()) return;
                createSoftwareRenderer();
            } else if (!renderer_) {
                logInfo("video: no accelerated renderer (" + sdlError() + "); using the software renderer");
                createSoftwareRenderer();
            }
        }
        if (!renderer_) {
            logInfo("video: cannot create a renderer (" + sdlError() + "); drawing off-screen");
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            return;
        }
        SDL_RendererInfo info{};
        const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30 &&
            mode.refresh_rate <= 240)
            framePeriod_ = 1.0 / double(mode.refresh_rate);
        // Only SDL's software renderer keeps the picture in the window between frames.
        canvasWanted_ = known && !(info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
        refreshSize();
        logInfo(std::string("video: drawing with SDL's ") + (known && info.name ? info.name : "unknown") +
                " renderer at " + std::to_string(int(std::lround(1.0 / framePeriod_))) + " frames a second");
    }

    bool openOffscreen() {
        // Events still matter off-screen: SDL turns Ctrl-C into a quit event.
        if (!options_.drawOnly && SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) subsystems_ |= SDL_INIT_EVENTS;
        surface_ = makeSurface(width_, height_);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) {
            logError("video: cannot create an off-screen renderer (" + sdlError() + ")");
            return false;
        }
        return true;
    }

    void openAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logInfo("audio: no audio driver (" + sdlError() + "); running silently");
            return;
        }
        subsystems_ |= SDL_INIT_AUDIO;
        SDL_AudioSpec want{};
        want.freq = Mixer::kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlBackend::audioCallback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the device really takes.
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!audio_) {
            logInfo("audio: no audio device (" + sdlError() + "); running silently");
            return;
        }
        SDL_PauseAudioDevice(audio_, 0);
    }

    static void SDLCALL audioCallback(void* self, Uint8* stream, int len) {
        auto* backend = static_cast<SdlBackend*>(self);
        const int frames = len / int(2 * sizeof(float));
        Mixer* mixer = backend->mixer_.load();
        if (mixer && frames > 0) {
            mixer->mix(reinterpret_cast<float*>(stream), frames);
        } else {
            SDL_memset(stream, 0, size_t(len));
        }
    }

    // The format of the window's surface when SDL's software renderer draws into it.
    Uint32 opaqueFormat() const {
        if (!window_ || canvasWanted_) return 0;
        const Uint32 format = SDL_GetWindowPixelFormat(window_);
        return format == SDL_PIXELFORMAT_UNKNOWN ? 0 : format;
    }

    // Whether frames go through the canvas (an accelerated renderer), making
    // it when missing or of another size than the window's w x h.
    bool useCanvas(int w, int h) {
        if (!canvasWanted_) return false;
        int cw = 0, ch = 0;
        if (canvas_ && (SDL_QueryTexture(canvas_, nullptr, nullptr, &cw, &ch) != 0 || cw != w || ch != h)) {
            SDL_DestroyTexture(canvas_);
            canvas_ = nullptr;
        }
        if (!canvas_) {
            canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!canvas_) {
                logInfo("video: no canvas for partial redraws (" + sdlError() + "); every frame is drawn whole");
                canvasWanted_ = false;
                return false;
            }
            SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
            wholeNext_ = true;
        }
        return true;
    }

    // Seconds since the current frame began.
    double frameSeconds() const {
        return double(SDL_GetPerformanceCounter() - lastTick_) / double(SDL_GetPerformanceFrequency());
    }

    // Waits out the rest of the frame, at the display's refresh rate.
    void pace() {
        const double rest = framePeriod_ - frameSeconds() - kPaceSlackSeconds;
        if (rest > 0) SDL_Delay(Uint32(std::lround(rest * 1000.0)));
    }

    void refreshSize() {
        int w = 0, h = 0;
        if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
            width_ = w;
            height_ = h;
        }
    }

    // Fingers are pointers 1, 2, ... while the mouse button is up; touches
    // SDL makes from the mouse are the mouse's own events seen again.
    void finger(const SDL_TouchFingerEvent& f, RawInput& out) {
        if (f.touchId == SDL_MOUSE_TOUCHID) return;
        int id = 0;
        if (f.type == SDL_FINGERDOWN) {
            if (mouseDown_) return;
            if (const auto it = fingers_.find(f.fingerId); it != fingers_.end()) {
                id = it->second;  // down again without its release: the same pointer presses anew
            } else {
                id = nextFinger_++;
                if (nextFinger_ > 1000000) nextFinger_ = 1;
                fingers_[f.fingerId] = id;
            }
        } else {
            const auto it = fingers_.find(f.fingerId);
            if (it == fingers_.end()) return;  // began before the window saw it, or while the mouse was held
            id = it->second;
            if (f.type == SDL_FINGERUP) fingers_.erase(it);
        }
        const PointerPhase phase = f.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : f.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        out.pointer.push_back({phase, id, f.x * float(width_), f.y * float(height_)});
    }

    BackendOptions options_;
    Uint32 subsystems_ = 0;
    bool imgStarted_ = false, ttfStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<PainterShared> shared_;
    std::string textLanguage_;
    std::unique_ptr<Painter> painter_;
    int width_ = 540, height_ = 960;
    Uint64 lastTick_ = 0;                 // when the current frame began
    double waited_ = 0;                   // seconds waited for input since the frame began
    double lastDelta_ = 0;                // the last frameDelta()
    std::optional<double> quietSeconds_;  // see secondsUntilVisible()
    double framePeriod_ = kPacedFrameSeconds;
    bool redraw_ = true;
    bool wholeNext_ = true;  // the next frame is drawn whole
    bool canvasWanted_ = false;
    SDL_Texture* canvas_ = nullptr;  // the picture, for renderers that do not keep it
    SDL_AudioDeviceID audio_ = 0;
    std::atomic<Mixer*> mixer_{nullptr};
    bool mouseDown_ = false;
    std::unordered_map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace platform
