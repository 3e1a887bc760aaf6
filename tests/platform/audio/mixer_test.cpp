/*
 * Checks the mixer by its output samples and by the record it keeps of started sounds. Clips are
 * registered under a name and sources created, both known by a number from then on; a source plays
 * one main clip plus overlapping one-shots. The clips hold a constant value, so a mixed sample is
 * the sum of the voices sounding at that moment, scaled by volume and clamped to -1..1. Time
 * passes either by mixing frames, through pull, or by advance, which produces no samples. Each
 * pull therefore carries on where the last one ended.
 */
#include "platform/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::AudioClip;
using platform::Mixer;

// A clip whose every sample is `value`, so mixed output shows exactly which
// voices sound.
AudioClip flat(const std::string& name, size_t frames, float value, int rate = Mixer::kSampleRate) {
    AudioClip c;
    c.name = name;
    // At the mixer's own rate one sample lasts one mixed frame; at half that rate the same samples
    // last twice as long.
    c.sampleRate = rate;
    c.samples.assign(frames, value);
    return c;
}

class MixerTest : public ::testing::Test {
protected:
    // Left channel of the next `frames` mixed frames (checks right equals left).
    std::vector<float> pull(int frames) {
        // Two floats a frame, left then right. The filling of 99 lies outside the mixer's range,
        // so a sample that mix left unwritten would show up.
        std::vector<float> out(size_t(frames) * 2, 99.f);
        mixer.mix(out.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            EXPECT_FLOAT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
            left.push_back(out[2 * i]);
        }
        return left;
    }

    Mixer mixer;
};

TEST_F(MixerTest, OneShotsOverlapAndEndOnTheirOwn) {
    const int src = mixer.createSource();
    const int shortClip = mixer.addClip(flat("short", 10, 0.25f));
    const int longClip = mixer.addClip(flat("long", 30, 0.5f));
    mixer.playOneShot(src, shortClip, 1);
    mixer.playOneShot(src, longClip, 1);
    mixer.playOneShot(src, shortClip, 1);  // the same clip twice overlaps too

    const auto out = pull(40);
    // All three voices sound in frames 0 to 9: 0.25 + 0.5 + 0.25 = 1. From frame 10 only the long
    // clip is left, and from frame 30 nothing.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[9], 1.0f);
    EXPECT_FLOAT_EQ(out[10], 0.5f);
    EXPECT_FLOAT_EQ(out[29], 0.5f);
    EXPECT_FLOAT_EQ(out[30], 0.0f);
    EXPECT_FALSE(mixer.isPlaying(src));
}

TEST_F(MixerTest, PlayReplacesTheMainClipButKeepsOneShots) {
    const int src = mixer.createSource();
    const int a = mixer.addClip(flat("a", 100, 0.1f));
    const int b = mixer.addClip(flat("b", 100, 0.2f));
    const int shot = mixer.addClip(flat("shot", 100, 0.4f));
    mixer.play(src, a, 1, false);
    mixer.playOneShot(src, shot, 1);
    mixer.play(src, b, 1, false);
    // Clip a would have added another 0.1; the one-shot begun before the change still sounds.
    EXPECT_FLOAT_EQ(pull(1)[0], 0.2f + 0.4f);
}

TEST_F(MixerTest, StopCutsMainClipAndOneShotsOfThatSourceOnly) {
    const int src = mixer.createSource();
    const int other = mixer.createSource();
    const int loop = mixer.addClip(flat("loop", 50, 0.1f));
    const int shot = mixer.addClip(flat("shot", 500, 0.2f));
    mixer.play(src, loop, 1, true);
    mixer.playOneShot(src, shot, 1);
    mixer.playOneShot(src, shot, 1);
    mixer.playOneShot(other, shot, 1);

    mixer.stop(src);
    EXPECT_FALSE(mixer.isPlaying(src));
    EXPECT_TRUE(mixer.isPlaying(other));
    // Before the stop the sum was 0.1 + 3 * 0.2 = 0.7; only the other source's one-shot remains.
    EXPECT_FLOAT_EQ(pull(1)[0], 0.2f);
}

TEST_F(MixerTest, SourceVolumeScalesMainAndOneShotsAndSumIsClamped) {
    const int src = mixer.createSource();
    const int c = mixer.addClip(flat("c", 100, 0.5f));
    mixer.play(src, c, 0.5f, true);  // source volume 0.5
    mixer.playOneShot(src, c, 0.5f);
    // A one-shot's own volume is multiplied by its source's: 0.25 from the main clip and 0.125
    // from the one-shot make 0.375.
    EXPECT_FLOAT_EQ(pull(1)[0], 0.5f * 0.5f + 0.5f * 0.5f * 0.5f);

    mixer.setVolume(src, 8);
    // Unclamped this would be 4 + 2 = 6. The new volume also reaches voices that are already
    // playing.
    EXPECT_FLOAT_EQ(pull(1)[0], 1.0f);

    // Each clip needs its own name, since a known name would replace the earlier clip. At volume 1
    // the sum is 0.75 - 4 = -3.25, which is clamped to -1.
    for (int i = 0; i < 4; ++i) mixer.playOneShot(src, mixer.addClip(flat("neg" + std::to_string(i), 10, -1)), 1);
    mixer.setVolume(src, 1);
    EXPECT_FLOAT_EQ(pull(1)[0], -1.0f);
}

TEST_F(MixerTest, MuteSilencesWhileTimeGoesOn) {
    const int src = mixer.createSource();
    mixer.playOneShot(src, mixer.addClip(flat("c", 10, 0.5f)), 1);
    mixer.setMasterMute(true);
    // The muted pull uses up five of the clip's ten frames, so the next five reach its end and the
    // source stops playing without a further pull.
    EXPECT_FLOAT_EQ(pull(5)[4], 0.0f);
    mixer.setMasterMute(false);
    EXPECT_FLOAT_EQ(pull(5)[4], 0.5f);
    EXPECT_FALSE(mixer.isPlaying(src));
}

TEST_F(MixerTest, RecordsEveryStartAndTakeRecordEmptiesIt) {
    const int s1 = mixer.createSource();
    const int s2 = mixer.createSource();
    const int tap = mixer.addClip(flat("tap", 10, 0.1f));
    const int music = mixer.addClip(flat("music", 10, 0.1f));
    mixer.playOneShot(s1, tap, 0.7f);
    mixer.play(s2, music, 0.3f, true);
    mixer.playOneShot(s1, tap, 1.0f);
    mixer.playOneShot(s1, 42, 1.0f);  // unknown clip: nothing starts, nothing recorded

    const auto rec = mixer.takeRecord();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].source, s1);
    EXPECT_EQ(rec[0].clip, "tap");
    EXPECT_FLOAT_EQ(rec[0].volume, 0.7f);
    EXPECT_TRUE(rec[0].oneShot);
    EXPECT_EQ(rec[1].clip, "music");
    EXPECT_FALSE(rec[1].oneShot);
    EXPECT_TRUE(rec[1].loop);
    EXPECT_EQ(rec[2].volume, 1.0f);
    // Taking the record hands it over and leaves it empty, so the same starts are not reported
    // twice.
    EXPECT_TRUE(mixer.takeRecord().empty());
    EXPECT_TRUE(mixer.record().empty());
}

TEST_F(MixerTest, AdvanceEndsPlayingAtTheClipsLength) {
    struct Case {
        const char* what;
        size_t frames;
        int rate;
        bool loop;
        double seconds;
        bool playing;
    };
    const Case cases[] = {
        {"half way", 44100, 44100, false, 0.5, true},
        {"just before the end", 44100, 44100, false, 0.999, true},
        {"at the end", 44100, 44100, false, 1.0, false},
        {"long after", 4410, 44100, false, 10.0, false},
        {"looping never ends", 4410, 44100, true, 10.0, true},
        {"half-rate clip lasts twice as long", 22050, 22050, false, 0.999, true},
        {"half-rate clip ends", 22050, 22050, false, 1.0, false},
    };
    for (const Case& c : cases) {
        Mixer m;
        const int src = m.createSource();
        m.play(src, m.addClip(flat("c", c.frames, 0.1f, c.rate)), 1, c.loop);
        // A clip lasts its frames divided by its own rate: 22050 frames at 22050 Hz are 1 s, so it
        // still plays at 0.999 s and has ended at exactly 1 s.
        m.advance(c.seconds);
        EXPECT_EQ(m.isPlaying(src), c.playing) << c.what;
    }
}

TEST_F(MixerTest, DestroyedSourceFallsSilentAndIgnoresLaterPlays) {
    const int src = mixer.createSource();
    const int c = mixer.addClip(flat("c", 100, 0.3f));
    mixer.play(src, c, 1, true);
    mixer.destroySource(src);
    // The old number stays harmless after destruction: both calls start nothing and add nothing to
    // the record.
    mixer.playOneShot(src, c, 1);
    mixer.play(src, c, 1, false);
    EXPECT_FALSE(mixer.isPlaying(src));
    EXPECT_FLOAT_EQ(pull(1)[0], 0.0f);
    EXPECT_EQ(mixer.takeRecord().size(), 1u);  // only the play before destruction
}

TEST_F(MixerTest, AddingAClipUnderAKnownNameReplacesIt) {
    const int first = mixer.addClip(flat("c", 100, 0.3f));
    const int second = mixer.addClip(flat("c", 5, 0.6f));
    // The number stays the same, so whoever kept it gets the new clip of 5 samples. Unknown names
    // give -1 and unknown numbers a null pointer.
    EXPECT_EQ(first, second);
    EXPECT_EQ(mixer.findClip("c"), first);
    EXPECT_EQ(mixer.findClip("none"), -1);
    ASSERT_NE(mixer.clip(first), nullptr);
    EXPECT_EQ(mixer.clip(first)->samples.size(), 5u);
    EXPECT_EQ(mixer.clip(7), nullptr);
}

}  // namespace
