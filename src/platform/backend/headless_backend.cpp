// A backend with no window and no sound device. Time moves in fixed steps so
// a headless run plays out identically on every machine; the engine advances
// the mixer by the same steps. Input is scripted by the engine above.
#include "platform/backend/backend.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(double step) : step_(step > 0 ? step : 1.0 / 60.0) {}

    bool open(const BackendOptions& options) override {
        width_ = options.width > 0 ? options.width : 540;
        height_ = options.height > 0 ? options.height : 960;
        return true;
    }
    void close() override {}
    void pollInput(RawInput&) override {}
    double frameDelta() override { return step_; }
    void present(const DrawList&) override {}
    bool savePng(const DrawList&, const std::filesystem::path&) override {
        if (!warnedScreenshot_) {
            warnedScreenshot_ = true;
            logInfo("headless backend: screenshots need the SDL backend (it can run hidden)");
        }
        return false;
    }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void attachMixer(Mixer*) override {}  // nothing pulls samples here
    bool isHeadless() const override { return true; }
    // Fixed so that headless runs do not depend on the machine's locale.
    std::string systemLanguage() const override { return "EN"; }

private:
    double step_;
    int width_ = 540, height_ = 960;
    bool warnedScreenshot_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(double fixedFrameSeconds) {
    return std::make_unique<HeadlessBackend>(fixedFrameSeconds);
}

}  // namespace platform
