#pragma once
// The game's sound effects, made in code at start-up instead of shipped as
// files. Each clip is named after the AudioManager clip slot that plays it;
// a slot that holds a list of clips has one clip per entry, named
// "<slot>_<index>" ("drop_0" .. "drop_3").
//
// The recipes are one table (sound_bank.cpp). The samples are rendered once
// per process and kept, so a second engine (tests, a restart of the engine)
// gets copies instead of a second round of synthesis.
#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace tussle {

// Sample rate of every clip of the bank. The effects are soft and low-passed,
// so half the mixer rate loses nothing audible and halves the start-up cost.
inline constexpr int kSoundBankRate = 22050;

// Every clip name of the bank, in table order.
std::vector<std::string> soundBankNames();

// The rendered clips (built on the first call).
const std::vector<platform::AudioClip>& soundBankClips();

// Adds every clip of the bank to the mixer unless it already holds them.
void registerSoundBank(platform::Mixer& mixer);

}  // namespace tussle
