#pragma once
// The game's music, made in code like the sound effects: short looping
// tracks for the map and the board, the ending of each track, and the music
// of the win popup.
//
// Each track is a few bars of a band of soft voices (pad chords, bass, a lead
// melody on the chord tones, an arpeggio and light drums) at its own key and
// tempo. The bars fill the clip exactly and every note's tail is folded back
// onto the clip's start, so a looping track has no seam. An ending is a short
// cadence into the track's home chord that rings out once.
//
// Clips are named "music_<n>", "music_end_<n>" and "music_win". They are
// rendered the first time they are asked for (a run that never plays music
// never pays for it) and kept for the rest of the process.
#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace tussle {

inline constexpr int kMusicTrackCount = 5;

std::string musicTrackName(int index);
std::string musicEndName(int index);
std::string musicWinName();

// The rendered clip of a name above; none for another name.
const platform::AudioClip* musicClip(const std::string& name);

// Puts the clip `name` into the mixer unless it is there already; false for
// a name that is no music clip.
bool ensureMusicClip(platform::Mixer& mixer, const std::string& name);

}  // namespace tussle
