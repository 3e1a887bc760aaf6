/*
 * Opens the backend without a display and checks that it gives a constant frame time, empty input
 * and no picture, while leaving an attached mixer's playback alone.
 */
#include <gtest/gtest.h>

#include "platform/audio/mixer.hpp"
#include "platform/backend/backend.hpp"

namespace {

using namespace platform;

TEST(HeadlessBackend, FixedStepsNoDeviceAndAFixedLanguage) {
    auto backend = makeHeadlessBackend(0.25);
    BackendOptions options;
    options.width = 320;
    options.height = 480;
    ASSERT_TRUE(backend->open(options));
    EXPECT_TRUE(backend->isHeadless());
    EXPECT_EQ(backend->screenWidth(), 320);
    EXPECT_EQ(backend->screenHeight(), 480);
    EXPECT_EQ(backend->systemLanguage(), "EN");

    // The engine advances the mixer in headless runs; the backend must not
    // advance it a second time.
    Mixer mixer;
    const int src = mixer.createSource();
    AudioClip clip;
    clip.name = "short";
    // Far shorter than the 0.75 s the three frames report, so a mixer moved on by them would have
    // finished it.
    clip.samples.assign(100, 0.5f);
    mixer.playOneShot(src, mixer.addClip(clip), 1);
    backend->attachMixer(&mixer);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_DOUBLE_EQ(backend->frameDelta(), 0.25);
    }
    EXPECT_TRUE(mixer.isPlaying(src));

    RawInput input;
    backend->pollInput(input);
    EXPECT_TRUE(input.pointer.empty());
    EXPECT_FALSE(input.quit);
    EXPECT_FALSE(backend->savePng(DrawList{}, "unused.png"));
    // The mixer is destroyed before the backend, so it is detached first.
    backend->attachMixer(nullptr);
    backend->close();
}

}  // namespace
