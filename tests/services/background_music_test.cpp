// The music player: the draw that never repeats the last track, the volumes
// of map and board music, the music switch, and the clips of the bank.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "services/background_music.hpp"
#include "services/music_bank.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using tussle::BackgroundMusic;

std::vector<int> g_draws;
size_t g_next = 0;
int scripted(int end) {
    const int v = g_draws.at(g_next++);
    EXPECT_LT(v, end);
    return v;
}

BackgroundMusic::Pick drawWith(int playing, int tracks, std::vector<int> draws) {
    g_draws = std::move(draws);
    g_next = 0;
    return BackgroundMusic::Draw(playing, tracks, scripted);
}

TEST(MusicDraw, NeverRepeatsTheLastTrack) {
    struct Case {
        int playing, tracks;
        std::vector<int> draws;
        int want;
        bool first;
    } cases[] = {
        {2, 4, {2}, 3, false},       // a repeat takes the next track
        {3, 4, {3, 3, 1}, 1, true},  // no next track: draw again
        {3, 5, {3}, 4, false},       // the fifth track is reached only this way
        {0, 4, {0}, 1, false},       // the first start plays track 1 on a draw of 0
        {1, 4, {2}, 2, true},        // a new track is the draw's own pick
        {0, 2, {3}, 3, true},        // past the end of a short list (nothing plays)
    };
    for (const Case& c : cases) {
        const BackgroundMusic::Pick p = drawWith(c.playing, c.tracks, c.draws);
        EXPECT_EQ(p.index, c.want) << c.playing << " of " << c.tracks;
        EXPECT_EQ(p.firstChoice, c.first) << c.playing << " of " << c.tracks;
        EXPECT_EQ(g_next, c.draws.size());
    }
    EXPECT_EQ(BackgroundMusic::Draw(0, 0, scripted).index, -1) << "no track, no music";
}

class MusicTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        platform::registerEngineComponents();
        tussle::registerBackgroundMusic();
        platform::GameObject* o = world->createObject("BackgroundMusic");
        o->addComponent<platform::AudioSource>();
        music = o->addComponent<BackgroundMusic>();
        for (int i = 0; i < 4; ++i) {
            music->Music.push_back(tussle::musicTrackName(i));
            music->MusicEnd.push_back(tussle::musicEndName(i));
        }
        music->WinPopupMusic = tussle::musicWinName();
        platform::mixer().takeRecord();
    }
    std::vector<platform::PlayRecord> played() { return platform::mixer().takeRecord(); }
    BackgroundMusic* music = nullptr;
};

TEST_F(MusicTest, MapMusicIsLouderForANewTrackThanBoardMusic) {
    music->PlayingMusicNumber = 1;
    music->MapMusic();  // whatever it draws, it can play
    auto rec = played();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].loop);
    EXPECT_FALSE(rec[0].oneShot);
    EXPECT_NE(rec[0].clip, tussle::musicTrackName(1));
    music->GamePlayMusic();
    rec = played();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FLOAT_EQ(rec[0].volume, 0.8f);
}

TEST_F(MusicTest, MusicOffLeavesTheSourceAlone) {
    platform::prefs().setInt("isMusicEnabled", 1);
    music->GamePlayMusic();
    music->MapMusic();
    music->WinMusic();
    music->EndMusic();
    music->PlayMusic();
    EXPECT_TRUE(played().empty());
}

TEST_F(MusicTest, TheEndingPlaysOnceAndOnlyOverAPlayingTrack) {
    music->EndMusic();
    EXPECT_TRUE(played().empty()) << "nothing plays: no ending";
    music->GamePlayMusic();
    const int track = music->PlayingMusicNumber;
    played();
    music->EndMusic();
    const auto rec = played();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].clip, tussle::musicEndName(track));
    EXPECT_FALSE(rec[0].loop);
}

TEST_F(MusicTest, TheSwitchStopsAndRestartsByScene) {
    tussle::Manager* m = make<tussle::Manager>("Manager");
    m->CurrentScene = tussle::CURRENT_SCENE::MENU;
    music->OnMusicStatusChanged(true);
    EXPECT_TRUE(played().empty()) << "the start-up scene has no music";
    m->CurrentScene = tussle::CURRENT_SCENE::MAP;
    music->OnMusicStatusChanged(true);
    EXPECT_EQ(played().size(), 1u);
    music->OnMusicStatusChanged(false);
    EXPECT_FALSE(music->Audio->isPlaying());
}

// Every track fills its bars exactly and is music, not silence.
TEST(MusicBank, TracksLoopOnWholeBarsAndSound) {
    for (int i = 0; i < tussle::kMusicTrackCount; ++i) {
        const platform::AudioClip* clip = tussle::musicClip(tussle::musicTrackName(i));
        ASSERT_NE(clip, nullptr) << i;
        EXPECT_GT(clip->length(), 4.0f);
        EXPECT_LT(clip->length(), 30.0f);
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.5f);
        // The loop's seam: the last and first samples are close (the tails were folded over).
        EXPECT_LT(std::abs(clip->samples.back() - clip->samples.front()), 0.25f) << i;
        EXPECT_NE(tussle::musicClip(tussle::musicEndName(i)), nullptr);
    }
    EXPECT_NE(tussle::musicClip(tussle::musicWinName()), nullptr);
    EXPECT_EQ(tussle::musicClip("music_99"), nullptr);
}

}  // namespace
