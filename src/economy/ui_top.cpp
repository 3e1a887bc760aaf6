#include "economy/ui_top.hpp"

#include "platform/core/registry.hpp"

namespace tussle {

void UITop::UpdateScoreAmount(int score) { scoreShown_ = score; }

void UITop::UpdateProgressBar(int score) { progressShown_ = score; }

void registerUITop() { platform::registry().add<UITop>("UITop"); }

}  // namespace tussle
