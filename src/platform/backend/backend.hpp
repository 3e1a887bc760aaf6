#pragma once
// A backend owns the window (or lack of one), turns device events into raw
// input, draws a DrawList and feeds the audio device from the engine's mixer.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/draw_list.hpp"

namespace platform {

class Mixer;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int id = 0;          // 0 for the mouse; touch ids otherwise
    float x = 0, y = 0;  // screen pixels, origin top-left
};

struct RawInput {
    std::vector<PointerEvent> pointer;
    bool backPressed = false;            // Escape / Android back
    bool quit = false;                   // window closed
    bool paused = false;                 // the window was minimised (the app went to the background)
    bool resumed = false;                // and restored
    std::vector<std::string> textInput;  // UTF-8 text typed this frame
    bool backspace = false, enter = false;
};

struct BackendOptions {
    int width = 540, height = 960;
    std::string title = "Tussle";
    // Render off-screen only (screenshots on machines without a display): no
    // window, no video driver and no audio device are used.
    bool hidden = false;
    // A window that is never shown (benchmarks of the real renderer): it is
    // drawn, presented and paced like a shown one.
    bool windowHidden = false;
    // With hidden: only draw (pictures of a headless run). No event
    // subsystem is started either, so Ctrl-C keeps its usual effect.
    bool drawOnly = false;
    std::filesystem::path assetsDir;  // root of assets/
};

class Backend {
public:
    virtual ~Backend() = default;
    // The SDL backend falls back to off-screen drawing when no window can be
    // opened, and runs silently when no audio device can be opened; it only
    // fails when it cannot draw at all.
    virtual bool open(const BackendOptions& options) = 0;
    virtual void close() = 0;
    // Add the device events that arrived since the last call to `out` (the
    // caller clears it each frame). Touch ids start at 1; 0 is the mouse.
    virtual void pollInput(RawInput& out) = 0;
    // Seconds since the previous frame, at most 0.1; the headless backend
    // returns its fixed step.
    virtual double frameDelta() = 0;
    // Shows `list`. The engine does not hand over a list equal to the last one
    // unless wantsRedraw() says the window lost its picture.
    virtual void present(const DrawList& list) = 0;
    // The window must be drawn again though its list stands still (it was
    // uncovered, resized, or its renderer lost its textures).
    virtual bool wantsRedraw() const { return false; }
    // After a frame that showed nothing new: waits for the next device event,
    // at most `seconds` and at least out the rest of the frame's ~1/60 s. The
    // time waited counts in the next frameDelta(). Headless: returns at once.
    virtual void waitForInput(double seconds) { (void)seconds; }
    // After a present in which only pictures turning slowly moved (drawn
    // where they moved a visible step, else left as shown): about how long
    // until one will next have moved a step, at the pace they moved. None
    // after any other change, and always none headless.
    virtual std::optional<double> secondsUntilVisible() const { return std::nullopt; }
    // Draw `list` off-screen at list.width x list.height and write it as a PNG
    // (its folder is created when missing). False when this backend cannot draw.
    virtual bool savePng(const DrawList& list, const std::filesystem::path& file) = 0;
    // The current drawing size in pixels (follows window resizes).
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // The mixer is pulled from the audio thread; null detaches it. When the
    // SDL backend has no audio device it advances the mixer by each frame's
    // time instead; headless, nothing touches it (the engine advances it).
    virtual void attachMixer(Mixer* mixer) = 0;
    virtual bool isHeadless() const = 0;
    // The device's language as two capital letters ("EN" when unknown; always
    // "EN" headless, so headless runs do not depend on the machine's locale).
    virtual std::string systemLanguage() const = 0;
    // The language the texts are in (two capital letters). Han characters
    // alone do not tell Japanese from Chinese; a text of Han characters only
    // is drawn with the Japanese or Korean face when this is "JA" or "KO".
    virtual void setTextLanguage(const std::string& language) { (void)language; }
};

std::unique_ptr<Backend> makeHeadlessBackend(double fixedFrameSeconds = 1.0 / 60.0);
std::unique_ptr<Backend> makeSdlBackend();

}  // namespace platform
