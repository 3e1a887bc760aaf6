/*
 * Keeps the header's labels and bars in step with the score and the moves. A score comes in by two
 * separate entries: UpdateScoreAmount animates the number, and UpdateProgressBar turns the score
 * into a fill through ProgressFor, then animates the bar and may turn a marker gold. The move
 * count lives on the itemGrid, which the moves methods read or set before redrawing the label.
 * Left5Moves polls the same board on update and gives its low-health warning one time.
 */
#include "economy/ui_top.hpp"

#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/math.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/graphics.hpp"
#include "services/language.hpp"
#include "shell/camera_size.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

namespace {

void setText(const platform::ObjectRef& obj, const std::string& text) {
    platform::GameObject* o = obj.get();
    if (o == nullptr) return;
    platform::Label* label = o->getComponent<platform::Label>();
    if (label == nullptr) label = o->getComponentInChildren<platform::Label>(true);
    if (label != nullptr) label->setText(text);
}

platform::Image* imageOf(const platform::ObjectRef& obj) {
    platform::GameObject* o = obj.get();
    return o != nullptr ? o->getComponent<platform::Image>() : nullptr;
}

}  // namespace

void UITop::start() {
    const StageLoader* level = StageLoader::Get();
    setText(levelText, Language::TranslateWordWith("Level ", std::to_string(level != nullptr ? level->Stage : 1)));
    setText(scoreText, "0");
    // Without a level the star scores keep their 0, which ProgressFor answers with an empty bar.
    if (level != nullptr) {
        star1 = level->score_Star_1;
        star2 = level->score_Star_2;
        star3 = level->score_Star_3;
    }
    if (platform::Image* bar = imageOf(progess)) bar->setFillAmount(0);
    if (platform::Image* bar = imageOf(progessmoves)) bar->setFillAmount(1);
}

// ---- the score ----------------------------------------------------------------------------------

void UITop::UpdateScoreAmount(int score) {
    scoreTarget_ = score;
    startRoutine("StartUpdateScore", score);
}

platform::Routine UITop::StartUpdateScore(int target) {
    float t = 0;
    while (t < duration) {
        const float k = duration > 0 ? t / duration : 1.0f;
        // A straight-line count: from 100 to 300 over 0.5 seconds, 0.25 seconds in shows 200.
        // `start_` changes only when a count-up finishes.
        const double shown = start_ + (static_cast<double>(target) - start_) * k;
        setText(scoreText, std::to_string(platform::truncateToInt(shown)));
        co_await platform::nextFrame();
        t += platform::world().deltaTime();
    }
    // The loop ends without having shown the target, so the exact value is written here; a zero
    // duration comes straight to this point.
    start_ = target;
    setText(scoreText, std::to_string(target));
}

// ---- the star bar -------------------------------------------------------------------------------

float UITop::ProgressFor(int score, int* band) const {
    if (band != nullptr) *band = 0;
    // The bar's thirds need rising star scores; without them it stays empty.
    if (!(star1 > 0 && star1 < star2 && star2 < star3)) return 0;
    const auto part = [](double num, double den) { return static_cast<float>(num / den); };
    // With star scores 100, 200 and 400 and the default thirds, 50 gives 0.165, 150 gives 0.33 +
    // 0.5 * 0.33 = 0.495 and 300 gives 0.66 + 0.5 * 0.34 = 0.83. A score equal to a star score
    // belongs to the higher band.
    if (score < star1) return part(score, star1) * progress1;
    if (score < star2) {
        if (band != nullptr) *band = 1;
        return progress1 + part(score - star1, star2 - star1) * (progress2 - progress1);
    }
    if (score < star3) {
        if (band != nullptr) *band = 2;
        return progress2 + part(score - star2, star3 - star2) * (progress3 - progress2);
    }
    if (band != nullptr) *band = 3;
    return progress3;
}

void UITop::UpdateProgressBar(int score) {
    progressScore_ = score;
    int band = 0;
    progress = ProgressFor(score, &band);
    bool* greeted[3] = {&greeting1, &greeting2, &greeting3};
    const platform::ObjectRef* markers[3] = {&progressStar1, &progressStar2, &progressStar3};
    // Bands 1 to 3 map to indexes 0 to 2. The flag is set before the routine starts, so a further
    // score within the delay does not start the same marker again.
    if (band >= 1 && !*greeted[band - 1]) {
        *greeted[band - 1] = true;
        startRoutine(Star2Gold(*markers[band - 1]), "Star2Gold");
    }
    startRoutine("StartUpdateProgress", progress);
}

platform::Routine UITop::StartUpdateProgress(float p) {
    platform::Image* bar = imageOf(progess);
    const float from = bar != nullptr ? bar->fillAmount : 0.0f;
    float t = 0;
    while (t < duration) {
        // The image is looked up again on each pass because it can vanish while the routine is
        // suspended.
        if (platform::Image* b = imageOf(progess)) b->setFillAmount(platform::lerp(from, p, t / duration));
        co_await platform::nextFrame();
        t += platform::world().deltaTime();
    }
}

// The marker is taken by value so that the reference lives in the coroutine across the wait, which
// lasts as long as the bar's movement.
platform::Routine UITop::Star2Gold(platform::ObjectRef marker) {
    co_await platform::waitSeconds(duration);
    const PopupManager* popups = PopupManager::instance;
    if (popups == nullptr) co_return;
    const std::string sprite = templateSprite(popups->Star);
    if (platform::Image* image = imageOf(marker); image != nullptr && !sprite.empty()) image->setSprite(sprite);
}

// ---- moves ---------------------------------------------------------------------------------------

void UITop::showMoves() {
    if (const itemGrid* g = itemGrid::instance) setText(movesText, std::to_string(g->moveLeft));
}

void UITop::Set5Moves() {
    // Replaces the count rather than adding to it: 2 left becomes 5.
    if (itemGrid* g = itemGrid::instance) g->moveLeft = 5;
    showMoves();
}

void UITop::Set2Moves() {
    if (itemGrid* g = itemGrid::instance) g->moveLeft = 4;
    showMoves();
}

void UITop::DecreaseMoves(bool) {
    const itemGrid* g = itemGrid::instance;
    // This only draws: moveLeft has to be lowered beforehand, and a negative count leaves the
    // label and the bar as they were.
    if (g == nullptr || g->moveLeft < 0) return;
    showMoves();
    UpdateProgressBarMoves(g->moveLeft);
}

void UITop::UpdateProgressBarMoves(int moves) {
    const StageLoader* level = StageLoader::Get();
    const int all = level != nullptr ? level->moves : 0;
    // 12 of 30 moves fill 0.4. No stage, or one without moves, gives 0 and avoids a division by
    // zero.
    if (platform::Image* bar = imageOf(progessmoves))
        bar->setFillAmount(all > 0 ? static_cast<float>(moves) / static_cast<float>(all) : 0.0f);
}

// ---- the last-health warning -------------------------------------------------------------------

void Left5Moves::update() {
    const itemGrid* g = itemGrid::instance;
    if (animated || g == nullptr || !g->Health) return;
    // Health of exactly 5 already counts. While the board is merging or huntering, this returns
    // without setting `animated`, so the warning is put off to a later frame rather than lost.
    if (g->HealthValue() > 5 || g->GameOver || g->merging || g->huntering) return;
    animated = true;
    if (Manager* m = Manager::instance) m->OpenInfoPopupAutoClose(std::string(), std::string("Last 5 Healt!"), 2);
    if (auto* animator = getComponent<platform::Animator>()) animator->play("leftmoves");
    CameraSize::Raise(&CameraSize::Min);
}

void registerUITop() {
    // UpdateScoreAmount and UpdateProgressBar start their routines through the names given here,
    // so those two strings must match the ones at the calls.
    platform::registry()
        .add<UITop>("UITop")
        .field("levelText", &UITop::levelText)
        .field("scoreText", &UITop::scoreText)
        .field("movesText", &UITop::movesText)
        .field("progess", &UITop::progess)
        .field("progessmoves", &UITop::progessmoves)
        .field("progressStar1", &UITop::progressStar1)
        .field("progressStar2", &UITop::progressStar2)
        .field("progressStar3", &UITop::progressStar3)
        .field("progress1", &UITop::progress1)
        .field("progress2", &UITop::progress2)
        .field("progress3", &UITop::progress3)
        .field("duration", &UITop::duration)
        .method("UpdateScoreAmount", &UITop::UpdateScoreAmount)
        .method("UpdateProgressBar", &UITop::UpdateProgressBar)
        .method("Set5Moves", &UITop::Set5Moves)
        .method("Set2Moves", &UITop::Set2Moves)
        .method("DecreaseMoves", &UITop::DecreaseMoves)
        .method("UpdateProgressBarMoves", &UITop::UpdateProgressBarMoves)
        .routine("StartUpdateScore", &UITop::StartUpdateScore)
        .routine("StartUpdateProgress", &UITop::StartUpdateProgress);
    platform::registry().add<Left5Moves>("Left5Moves").field("animated", &Left5Moves::animated);
}

}  // namespace tussle
