// Changes in place into a special piece, a rocket toy or a coloured piece:
// the piece keeps its object and cell and takes a new kind, colour and look
// (the sprite of the kind's template; the template itself is not made), and
// most specials play a birth clip.
#include <array>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/random.hpp"
#include "services/audio_manager.hpp"
#include "shell/camera_size.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

using Path = std::string_view (*)();

// ---- shared helpers ------------------------------------------------------------------------

void Item::hideFace() {
    // The face is drawn by a renderer of its own. Left on, it would go on showing the old art
    // after takeLook has changed the piece's sprite.
    if (platform::SpriteRenderer* face = ShapeSprite.get()) face->gameObject().setActive(false);
    // The piece's own look, off while the face showed the same art, takes its place.
    if (auto* own = getComponent<platform::SpriteRenderer>()) own->setEnabled(true);
}

// False means that the old sprite is still shown. Callers that play a birth clip use the result to
// skip it.
bool Item::takeLook(std::string_view path) { return item_detail::copyTemplateSprite(path, &gameObject()); }

namespace {

void pulse() { CameraSize::Raise(&CameraSize::Min); }

void changeEffect(Item& piece) {
    if (itemGrid* g = piece.board.get()) g->AddExplosion(&piece);
}

// The immediate change into a special piece: kind and colour change whether
// or not the look loads; the birth clip goes with the look.
void becomeSpecial(Item& piece, ITEM_TYPE kind, int marker, std::string_view path, const char* clip, bool zoomPulse) {
    if (zoomPulse) pulse();
    // The marker overwrites the piece's colour. A caller that still needs the old one must save it
    // first, as ChangeToHunterBreaker does.
    piece.color = marker;
    piece.type = kind;
    piece.hideFace();
    // The sprite is copied before the clip starts, and a failed copy or a null clip means no clip;
    // the kind and colour stand either way.
    if (piece.takeLook(path) && clip != nullptr) piece.StartAnimation(clip);
    changeEffect(piece);
}

}  // namespace

// ---- birth clip ---------------------------------------------------------------------------

void Item::StartAnimation(std::string Clip) {
    // The clips pulse the drawn sprite, not the object, so a charge-up tween
    // growing the piece runs on undisturbed beneath them.
    const PopupManager* popups = PopupManager::instance;
    // Without the popup manager, or with no controller named in it, the piece changes without a
    // clip.
    if (popups == nullptr || popups->Item.empty()) return;
    auto* animator = gameObject().getComponent<platform::Animator>();
    // The animator is added at the first clip and found again at later ones.
    if (animator == nullptr) animator = gameObject().addComponent<platform::Animator>();
    // The controller is set only when it is missing or another one is in place, so a second clip
    // on the same piece reuses it.
    if (animator->controller() == nullptr || animator->controllerPath != popups->Item)
        animator->setController(popups->Item);
    animator->play(Clip);
}

// ---- immediate changes ------------------------------------------------------------------------

void Item::ChangeToBombBreaker() {
    // The one becomeSpecial call that passes false: the plain bomb appears without the camera
    // pulse.
    becomeSpecial(*this, ITEM_TYPE::ITEM_BOMB, MarkerColor::ChangedBomb, Manager::Item1Bomb(), "bomb_birth", false);
}
void Item::ChangeToMedBomb() {
    becomeSpecial(*this, ITEM_TYPE::ITEM_MEDBOMB, MarkerColor::ChangedMedBomb, Manager::MedBomb(), "tnt_birth", true);
}
void Item::ChangeToBigBomb() {
    becomeSpecial(*this, ITEM_TYPE::ITEM_BIGBOMB, MarkerColor::ChangedBigBomb, Manager::BigBomb(), "big_bomb_birth",
                  true);
}
void Item::ChangeToXBreaker() {
    becomeSpecial(*this, ITEM_TYPE::ITEM_CROSS, MarkerColor::ChangedXBreaker, Manager::Item1Cross(), "xcross_birth",
                  true);
}
void Item::ChangeToRotorBreaker() {
    becomeSpecial(*this, ITEM_TYPE::ITEM_ROTOR, MarkerColor::ChangedRotor, Manager::ItemRotor(), "rotorbirth", true);
}
void Item::ChangeToColRowBreaker() {
    // The draw is 0 or 1: 1 makes a row rocket, 0 a column rocket. Both get the shared
    // ChangedColumnOrRow marker, unlike the two direct changes below, which have a marker each.
    const bool row = platform::gameplayRandom().range(0, 2) == 1;
    if (row)
        becomeSpecial(*this, ITEM_TYPE::ITEM_ROW, MarkerColor::ChangedColumnOrRow, Manager::Item1Row(), "row_birth",
                      true);
    else
        becomeSpecial(*this, ITEM_TYPE::ITEM_COLUMN, MarkerColor::ChangedColumnOrRow, Manager::Item1Column(),
                      "col_birth", true);
}
void Item::ChangeToColBreaker() {
    becomeSpecial(*this, ITEM_TYPE::ITEM_COLUMN, MarkerColor::ChangedColumn, Manager::Item1Column(), "col_birth", true);
}
void Item::ChangeToRowBreaker() {
    becomeSpecial(*this, ITEM_TYPE::ITEM_ROW, MarkerColor::ChangedRow, Manager::Item1Row(), "row_birth", true);
}
void Item::ChangeToHunterBreaker() {
    static constexpr std::array<Path, 6> looks = {&Manager::ColorHunter1, &Manager::ColorHunter2,
                                                  &Manager::ColorHunter3, &Manager::ColorHunter4,
                                                  &Manager::ColorHunter5, &Manager::ColorHunter6};
    // The colour must be saved before becomeSpecial replaces it with the marker. It is stored as
    // it is, without the fallback to 1 that the look gets.
    destroycolor = color;
    // Colours 2 to 6 keep their number and anything else becomes 1, so the table index stays
    // within 0 to 5. Colour 5 gives "colorhunter5_birth" and looks[4]; a marker colour outside
    // that range gives the first look.
    const int c = (color >= 2 && color <= 6) ? color : 1;
    const std::string clip = "colorhunter" + std::to_string(c) + "_birth";
    becomeSpecial(*this, colorHunterType(c), MarkerColor::ChangedHunter, looks[static_cast<size_t>(c - 1)](),
                  clip.c_str(), true);
}
void Item::ChangeToHunter() {
    // No caller; kept as the big bomb with the hunter's look it always made.
    becomeSpecial(*this, ITEM_TYPE::ITEM_BIGBOMB, 400, Manager::ColorHunter(), nullptr, true);
}

void Item::orientationKind(int degrees, ITEM_TYPE& kind, int& dir) {
    // The double remainder brings negative and large angles into 0 to 359, as % keeps the sign in
    // C++: -90 becomes 270 and 450 becomes 90. Zero and angles that are not a quarter turn take
    // the default, a row with direction -1.
    switch (((degrees % 360) + 360) % 360) {
    case 90:
        kind = ITEM_TYPE::ITEM_COLUMN;
        dir = -1;
        break;
    case 180:
        kind = ITEM_TYPE::ITEM_ROW;
        dir = 1;
        break;
    case 270:
        kind = ITEM_TYPE::ITEM_COLUMN;
        dir = 1;
        break;
    default:
        kind = ITEM_TYPE::ITEM_ROW;
        dir = -1;
        break;
    }
}

void Item::ChangeToHRocketBreaker() {
    pulse();
    hrocket = true;
    hideFace();
    // One draw of 0 to 3 decides both the turn shown and the kind: 2 turns the piece to 180
    // degrees and makes it ITEM_ROW with direction 1.
    const int draw = platform::gameplayRandom().range(0, 4);
    // The row sprite is used for all four directions; the turn below makes the difference on
    // screen.
    if (takeLook(Manager::HRocketRow())) StartAnimation("hrocket_birth");
    // A draw of 0 starts no turn tween.
    if (draw >= 1 && draw <= 3)
        platform::tweens().rotateTo(&gameObject(), static_cast<float>(draw * 90), 0.2f).ease(platform::Ease::OutBounce);
    // Kind and direction are set at once, so the piece already counts as its new kind while the
    // turn is still playing.
    orientationKind(draw * 90, type, direction);
    color = MarkerColor::ChangedDirectionalRocket;
    changeEffect(*this);
}

// ---- routines ---------------------------------------------------------------------------

void Item::ChangeToMiniBombBreaker() { startRoutine(StartChangeToMiniBombBreaker(), "StartChangeToMiniBombBreaker"); }

platform::Routine Item::StartChangeToMiniBombBreaker() {
    // The piece starts at one and a half times its size so that the tween after the wait can
    // bounce it back to 1.
    transform().setLocalScale({1.5f, 1.5f, 1});
    pulse();
    // The kind changes before the wait, so whatever reads the piece during that tenth of a second
    // already finds a mini bomb.
    type = ITEM_TYPE::ITEM_MINIBOMB;
    hideFace();
    color = MarkerColor::ChangedMiniBomb;
    if (takeLook(Manager::Item1MiniBomb())) StartAnimation("mini_bomb_birth");
    co_await platform::waitSeconds(0.1f);
    if (shrinkStarted()) co_return;  // leaving: its shrink keeps the scale
    platform::tweens()
        .scaleTo(&gameObject(), {1, 1, 0}, item_detail::tuning().changingTime)
        .ease(platform::Ease::OutBounce);
    // Skipped for a piece that began to shrink during the wait, since the routine has ended by
    // then.
    changeEffect(*this);
}

void Item::ChangeToRainbow() { startRoutine(StartChangeToRainbow(), "StartChangeToRainbow"); }

platform::Routine Item::StartChangeToRainbow() {
    pulse();
    hideFace();
    type = ITEM_TYPE::ITEM_COLORCONE;
    color = MarkerColor::ChangedColorCone;
    takeLook(Manager::ItemColorCone());
    // The change is complete before this wait, which only makes the routine last half a second
    // longer.
    co_await platform::waitSeconds(0.5f);
}

void Item::ChangeToDirectionColRowBreaker() { startRoutine(StartDirectionRocket(), "StartDirectionRocket"); }

platform::Routine Item::StartDirectionRocket() {
    // The angle adds up over calls, so repeated changes step through the directions. From 0 the
    // first call gives 90 here and an orientation of 180, a row with direction 1; the second gives
    // 270, a column with direction 1; the third gives 0, a row with direction -1.
    angle += 90;
    if (auto* own = gameObject().getComponent<platform::SpriteRenderer>()) {
        own->sortingOrder = 2;
        own->sortingLayerName = "Effect";
    }
    if (!shrinkStarted())
        platform::tweens().scaleTo(&gameObject(), {1.5f, 1.5f, 0}, 0.5f).ease(platform::Ease::OutBounce);
    co_await platform::waitSeconds(0.3f);
    const int orientation = (angle + 90) % 360;
    platform::tweens().rotateTo(&gameObject(), static_cast<float>(orientation), 0.2f).ease(platform::Ease::OutBounce);
    // Until this point the piece keeps its old kind, so during the first wait it still acts as
    // what it was.
    orientationKind(orientation, type, direction);
    AudioManager::Play(&AudioManager::PopupBosTikirtiAudio);
    co_await platform::waitSeconds(0.2f);
    // The two waits add up to 0.5 seconds, the length of the growing tween, so the way back starts
    // as the growth ends. The shrink is tested again because it may have begun during the waits.
    if (!shrinkStarted()) platform::tweens().scaleTo(&gameObject(), {1, 1, 0}, 0.2f).ease(platform::Ease::InOutBack);
}

// ---- rocket toy, colours, the left-behind special ----------------------------------------------

void Item::ChangeToGingerbread(int check) {
    static constexpr std::array<Path, 6> looks = {&Manager::Rocket1, &Manager::Rocket2, &Manager::Rocket3,
                                                  &Manager::Rocket4, &Manager::Rocket5, &Manager::Rocket6};
    const ITEM_TYPE kind = static_cast<ITEM_TYPE>(check);
    // Only a rocket-toy kind makes a rocket toy; anything else changes nothing.
    if (!isRocketToyType(kind)) return;
    // The change is refused when the cell's piece or the one above it is already a rocket toy. A
    // piece without a cell checks itself alone, and an empty cell or a missing board passes.
    const Node* cell = node.get();
    const Item* here = cell != nullptr ? cell->item.get() : this;
    if (here != nullptr && isRocketToyType(here->type)) return;
    const itemGrid* g = cell != nullptr ? cell->grid.get() : nullptr;
    if (const Item* above = g != nullptr ? g->GetUpperItem(cell) : nullptr;
        above != nullptr && isRocketToyType(above->type))
        return;

    AudioManager::Play(&AudioManager::GingerbreadAudio);
    hideFace();
    // This must come before the colour and kind are overwritten: `here` is usually this very
    // piece, and the burst needs its old colour.
    if (here != nullptr && here->IsCookie())
        item_detail::spawnPooledEffect(item_detail::colorEffectPath(here->color), transform().position());
    // The colour comes from the kind, so the two cannot disagree: a kind of colour 4 takes
    // looks[3], the Rocket4 sprite.
    const int n = colorOfType(kind);
    color = n;
    type = kind;
    // A breaker effect left from an earlier pairing is cleared along with the old kind.
    effect = BREAKER_EFFECT::NORMAL;
    takeLook(looks[static_cast<size_t>(n - 1)]());
    changeEffect(*this);
}

void Item::ChangeSpriteAndType(int itemColor) {
    static constexpr std::array<Path, 6> looks = {&Manager::Item1, &Manager::Item2, &Manager::Item3,
                                                  &Manager::Item4, &Manager::Item5, &Manager::Item6};
    // A marker or any other number that is not a colour leaves the piece as it is, and it guards
    // the table index below.
    if (!isColor(itemColor)) return;
    // The kind, look and faces change here but the `color` field does not; the caller sets that
    // itself, as GenerateColor does.
    type = coloredPieceType(itemColor);
    const std::string_view path = looks[static_cast<size_t>(itemColor - 1)]();
    takeLook(path);
    // The group-size faces are the colour's own: without them the face would
    // go on showing the old colour over the new one.
    if (platform::GameObject* templ = platform::world().templateObject(path))
        if (const Item* model = templ->getComponent<Item>(); model != nullptr && !model->Shape.empty()) {
            // The faces are copied from the template, which stays unchanged, and the plain one is
            // shown until the next group count. A template without faces leaves the old set in
            // place.
            Shape = model->Shape;
            ResetChangeSprite(itemColor);
        }
}

void Item::GenerateColor(int except) {
    const StageLoader* level = StageLoader::Get();
    // Without a level or its colour list the piece keeps its colour and kind.
    if (level == nullptr || level->usingColors.empty()) return;
    const std::vector<int>& colours = level->usingColors;
    const Node* cell = node.get();
    // False means that there is no piece to compare with. The flag is kept apart from the colour
    // so that an empty neighbour rules out nothing.
    auto neighbourColour = [](const Node* n, int& out) {
        const Item* p = n != nullptr ? n->item.get() : nullptr;
        if (p == nullptr) return false;
        out = p->color;
        return true;
    };
    int up = 0, left = 0, right = 0;
    const bool hasUp = cell != nullptr && neighbourColour(cell->TopNeighbor(), up);
    const bool hasLeft = cell != nullptr && neighbourColour(cell->LeftNeighbor(), left);
    const bool hasRight = cell != nullptr && neighbourColour(cell->RightNeighbor(), right);
    std::vector<int> candidates;
    // Colours 1, 2, 3, 4 with `except` 2, a 1 above and a 3 on the left leave 4 alone. The cell
    // below is not looked at.
    for (int c : colours)
        if (c != except && !(hasUp && c == up) && !(hasLeft && c == left) && !(hasRight && c == right))
            candidates.push_back(c);
    // This draw is made even when the candidates decide the colour, in which case a second one
    // follows. Moving it into the fallback would shift the later results of the shared generator.
    const int index = platform::gameplayRandom().range(0, static_cast<int>(colours.size()));
    int chosen = 0;
    if (!candidates.empty()) {
        chosen =
            candidates[static_cast<size_t>(platform::gameplayRandom().range(0, static_cast<int>(candidates.size())))];
    } else {
        // The fallback gives up on the neighbours and avoids `except` alone. With colours 2 and 5,
        // `except` 2 and a 5 above, index 0 gives 2, so the loop steps on to 5. A list holding
        // nothing but `except` keeps it.
        chosen = colours[static_cast<size_t>(index)];
        // Never the avoided colour when the list has another: the next one in list order.
        for (size_t k = 1; chosen == except && k < colours.size(); ++k)
            chosen = colours[(static_cast<size_t>(index) + k) % colours.size()];
    }
    // The colour is set here because ChangeSpriteAndType leaves that field alone.
    color = chosen;
    ChangeSpriteAndType(chosen);
}

// No draw is made: `next` becomes the rotor on every call.
void Item::SetRandomNextType() { next = ITEM_TYPE::ITEM_ROTOR; }

}  // namespace tussle
