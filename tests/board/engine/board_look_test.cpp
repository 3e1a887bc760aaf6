// What the player sees of the board, through the real scenes and the shipped
// content: the pooled effects of blasts and changes, the birth clips and the
// charge-up of a combination, the goal popup, the dead board's toast, and
// runs of shipped levels that must not miss any content.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/engine/node_matches.hpp"
#include "board/engine/play_harness.hpp"
#include "board/engine/target_popup.hpp"
#include "board/engine/ui_target.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/effect_pool.hpp"
#include "platform/core/world.hpp"
#include "platform/render/art.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace {

using tussle::Item;
using tussle::itemGrid;
using tussle::Manager;

// Log lines that mean content a run asked for is not there.
bool missingContent(const std::string& line) {
    for (const char* mark : {"missing template", "not found", "has no readable size", "has no state",
                             "has no controller", "no popup template", "has no field"})
        if (line.find(mark) != std::string::npos) return true;
    return false;
}

std::vector<std::string> missingLines(const platform::LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& l : log.lines())
        if (missingContent(l)) out.push_back(l);
    return out;
}

std::string lastPart(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

std::string burstOf(int colour) {
    const std::string_view paths[] = {Manager::BlueBoxExplosion(),      Manager::GreenBoxExplosion(),
                                      Manager::OrangeCookieExplosion(), Manager::PurpleCookieExplosion(),
                                      Manager::RedCookieExplosion(),    Manager::YellowCookieExplosion()};
    return colour >= 1 && colour <= 6 ? std::string(paths[colour - 1]) : std::string();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

class BoardLook : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "board-look"; }

    // Level 1, waiting for its first tap.
    void startQuiet(int level = 1) {
        start(level, "wait-quiet 30\n");
        ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    }
    Item* pieceAt(int r, int c) { return board()->GetNode(r, c)->item.get(); }
    // Taps the piece once the board takes taps again.
    void tap(int r, int c) {
        ASSERT_TRUE(runUntil([] { return tussle::boardQuiet(); }, 60 * 10));
        Item* p = pieceAt(r, c);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(board()->TapAt(p->transform().position()));
    }
};

// Every effect the board and its pieces ask the pool for: where a blast,
// hit, change or charge-up shows it.
const std::vector<std::string>& pooledEffectPaths() {
    static const std::vector<std::string> paths = {
        std::string(Manager::BlueBoxExplosion()),
        std::string(Manager::GreenBoxExplosion()),
        std::string(Manager::OrangeCookieExplosion()),
        std::string(Manager::PurpleCookieExplosion()),
        std::string(Manager::RedCookieExplosion()),
        std::string(Manager::YellowCookieExplosion()),
        std::string(Manager::BreakableExplosion()),
        std::string(Manager::MineExplosion()),
        std::string(Manager::BreakerExplosion1()),
        std::string(Manager::BreakerExplosion3()),
        std::string(Manager::RainbowExplosion()),
        std::string(Manager::ColRowBreaker1()),
        std::string(Manager::Fx_Rainbow()),
    };
    return paths;
}

// The play scene holds the pool with every board effect made ahead; each
// effect is real art that plays and ends by itself, and a blast's effect is
// drawn over the piece that pops (order 102) or charges up (10000) on the
// effect layer, while the halo of a charging piece stays behind it.
TEST_F(BoardLook, ThePlaySceneHoldsEveryBoardEffectAndEachPlaysAndEnds) {
    platform::LogCapture log;
    startQuiet();
    auto* pool = platform::world().findObjectOfType<platform::EffectPool>();
    ASSERT_NE(pool, nullptr) << "the play scene has no effect pool";
    for (const std::string& path : pooledEffectPaths()) {
        SCOPED_TRACE(path);
        EXPECT_GE(pool->copies(path), 1) << "not made ahead";
        EXPECT_GT(pool->playSeconds(path), 0.2f) << "an effect that does not end by itself";
        platform::GameObject* templ = platform::world().templateObject(path);
        ASSERT_NE(templ, nullptr);
        const auto sprites = templ->getComponentsInChildren<platform::SpriteRenderer>(true);
        ASSERT_FALSE(sprites.empty());
        for (const platform::SpriteRenderer* s : sprites) {
            EXPECT_TRUE(platform::artPixelSize(platform::world().assetsDir(), s->sprite).has_value()) << s->sprite;
            EXPECT_EQ(s->sortingLayerName, "Effect");
            if (path == Manager::Fx_Rainbow()) EXPECT_LT(s->sortingOrder, 10000) << s->gameObject().name();
            else EXPECT_GT(s->sortingOrder, 10000) << s->gameObject().name();
        }
    }
    EXPECT_EQ(joined(missingLines(log)), "");
}

// A tap on a group blasts it with one colour burst per piece, each at its
// piece's cell, and the bursts go back to sleep once played.
TEST_F(BoardLook, BlastedPiecesShowTheirColourBurstWhereTheyStood) {
    startQuiet();
    itemGrid& g = *board();
    auto* pool = platform::world().findObjectOfType<platform::EffectPool>();
    ASSERT_NE(pool, nullptr);
    std::vector<Item*> group = tussle::FindMatches(g.GetNode(0, 8), tussle::FIND_DIRECTION::NONE, 2);
    ASSERT_GE(group.size(), 2u);
    const std::string burst = burstOf(group.front()->color);
    std::vector<platform::Vec3> cells;
    for (Item* p : group) cells.push_back(p->node->position());
    const int before = pool->playing(burst);
    tap(0, 8);
    ASSERT_TRUE(runUntil([&] { return pool->playing(burst) >= before + int(group.size()); }, 30));
    // Each cell of the group has a burst playing on it.
    std::vector<platform::GameObject*> shown;
    for (const platform::ObjectRef& c : pool->gameObject().children())
        if (c && c->activeSelf() && c->name() == lastPart(burst) + "(Clone)") shown.push_back(c.get());
    for (const platform::Vec3& cell : cells) {
        const bool onCell = std::any_of(shown.begin(), shown.end(), [&](platform::GameObject* o) {
            const platform::Vec3 at = o->transform().position();
            return std::abs(at.x - cell.x) < 1e-3f && std::abs(at.y - cell.y) < 1e-3f;
        });
        EXPECT_TRUE(onCell) << "no burst at " << cell.x << "," << cell.y;
    }
    for (int f = 0; f < 90; ++f) app->frame();
    EXPECT_EQ(pool->playing(burst), 0);
}

// Two mini bombs make a bomb: the tapped piece charges up to three times
// its size with the bomb's birth clip pulsing its picture (the clip does not
// cut the growth short), the orange flash at it and the rainbow halo hung
// on it, sitting on the piece and not somewhere below it.
TEST_F(BoardLook, ChargeUpReachesThreeTimesWithItsBirthClipAndTheHaloOnThePiece) {
    platform::LogCapture log;
    startQuiet();
    pieceAt(4, 4)->ChangeToMiniBombBreaker();
    pieceAt(4, 5)->ChangeToMiniBombBreaker();
    tap(4, 4);
    platform::ComponentRef<Item> tapped(pieceAt(4, 4));
    // The scale half a second into the charge-up (the growth takes
    // Manager::changingTime, 0.3 s, and overshoots on its way).
    int charging = 0;
    float charged = 0;
    bool birthPlayed = false, haloOnPiece = false, haloSeen = false;
    ASSERT_TRUE(runUntil([&] { return tapped.get() == nullptr; }, 60 * 4,
                         [&] {
        Item* t = tapped.get();
        if (t == nullptr) return;
        if (charging > 0 || t->transform().localScale().x > 1.05f) ++charging;
        if (charging == 30) charged = t->transform().localScale().x;
        if (auto* a = t->getComponent<platform::Animator>(); a != nullptr && a->isInState("bomb_birth"))
            birthPlayed = true;
        for (const platform::ObjectRef& c : t->gameObject().children())
            if (c && c->name() == lastPart(Manager::Fx_Rainbow()) + "(Clone)" && c->activeSelf()) {
                haloSeen = true;
                const platform::Vec3 d = c->transform().position() - t->transform().position();
                haloOnPiece = std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f;
            }
    }));
    EXPECT_NEAR(charged, 3.0f, 1e-3f);
    EXPECT_TRUE(birthPlayed);
    EXPECT_TRUE(haloSeen);
    EXPECT_TRUE(haloOnPiece);
    EXPECT_EQ(joined(missingLines(log)), "");
}

// The pieces' controller holds every clip the pieces and the board play;
// each clip that does not loop hands over to the still "idle" at its end, so
// no clip keeps holding a piece it has finished with.
TEST_F(BoardLook, ThePiecesControllerHasEveryClipAndEachEndsStill) {
    startQuiet();
    ASSERT_NE(tussle::PopupManager::instance, nullptr);
    auto items = platform::AnimatorController::load(tussle::PopupManager::instance->Item);
    ASSERT_NE(items, nullptr);
    std::vector<std::string> clips = {"bomb_birth",      "mini_bomb_birth", "tnt_birth",        "big_bomb_birth",
                                      "colorcone_birth", "xcross_birth",    "rotorbirth",       "row_birth",
                                      "col_birth",       "hrocket_birth",   "colorcone_rotate", "goldrotate"};
    for (int n = 1; n <= 6; ++n) clips.push_back("colorhunter" + std::to_string(n) + "_birth");
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        const platform::AnimatorState* s = items->state(clip);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->length, 0);
        bool pulses = false, turnsOrScalesObject = false;
        for (const auto& t : s->tracks) {
            pulses = pulses || t.property == platform::AnimationTrack::Property::SpriteScale;
            turnsOrScalesObject = turnsOrScalesObject || t.property == platform::AnimationTrack::Property::Scale ||
                                  t.property == platform::AnimationTrack::Property::LocalPosition;
        }
        EXPECT_TRUE(pulses) << "a clip that shows nothing";
        EXPECT_FALSE(turnsOrScalesObject) << "a clip that would fight the tweens scaling or moving the piece";
        if (!s->loop) {
            ASSERT_FALSE(s->events.empty());
            EXPECT_EQ(s->events.back().method, "Play");
            EXPECT_EQ(platform::valueAsString(s->events.back().arg), "idle");
            EXPECT_NEAR(s->events.back().time, s->length, 1e-4f);
        }
    }
    ASSERT_NE(items->state("idle"), nullptr);
    // The directional rocket is turned by a tween as it is born.
    for (const auto& t : items->state("hrocket_birth")->tracks)
        EXPECT_NE(t.property, platform::AnimationTrack::Property::Rotation);

    // A special piece that its cell makes plays its birth clip at once.
    struct Made {
        tussle::ITEM_TYPE kind;
        const char* clip;
    };
    for (const Made& m :
         {Made{tussle::ITEM_TYPE::ITEM_BOMB, "bomb_birth"}, Made{tussle::ITEM_TYPE::ITEM_COLORCONE, "colorcone_birth"},
          Made{tussle::ITEM_TYPE::ITEM_COLORHUNTER4, "colorhunter4_birth"},
          Made{tussle::ITEM_TYPE::ITEM_ROTOR, "rotorbirth"}}) {
        SCOPED_TRACE(m.clip);
        tussle::Node* cell = board()->GetNode(2, 2);
        if (Item* old = cell->item.get()) platform::world().destroyImmediate(&old->gameObject());
        cell->item = platform::ComponentRef<Item>();
        cell->GenerateItem(m.kind);
        Item* made = cell->item.get();
        ASSERT_NE(made, nullptr);
        auto* a = made->getComponent<platform::Animator>();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isInState(m.clip));
        app->frame();
        EXPECT_LT(made->getComponent<platform::SpriteRenderer>()->drawScale.x, 1) << "the clip pops the picture in";
    }

    auto waffles = platform::AnimatorController::load(tussle::PopupManager::instance->Waffle);
    ASSERT_NE(waffles, nullptr);
    EXPECT_NE(waffles->state("waffle"), nullptr);
    for (auto path : {Manager::Waffle1(), Manager::Waffle2(), Manager::Waffle3(), Manager::Waffle1a(),
                      Manager::Waffle3b(), Manager::Lock1(), Manager::BADLock1(), Manager::BADLock2()}) {
        platform::GameObject* t = platform::world().templateObject(path);
        ASSERT_NE(t, nullptr) << path;
        auto* a = t->getComponent<platform::Animator>();
        ASSERT_NE(a, nullptr) << path << " cannot play its layer clip";
        EXPECT_EQ(a->controllerPath, tussle::PopupManager::instance->Waffle) << path;
    }
}

// The goal popup of the level start shows the level's number and its goals
// with their amounts and icons, then the intro closes it and the board takes
// taps.
TEST_F(BoardLook, GoalPopupShowsTheLevelsGoalsAndClosesForTheFirstTap) {
    platform::LogCapture log;
    start(12, "wait-frames 1\n");
    ASSERT_TRUE(runUntil([] { return platform::world().find("Target(Clone)") != nullptr; }, 60));
    for (int f = 0; f < 30; ++f) app->frame();
    platform::GameObject* popup = platform::world().find("Target(Clone)");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), platform::world().find("Canvas"));
    auto* dressed = popup->getComponent<tussle::TargetPopup>();
    ASSERT_NE(dressed, nullptr);
    const tussle::StageLoader* level = tussle::StageLoader::Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(dressed->LevelText->getComponent<platform::Label>()->text, "Level 12");

    const tussle::TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type,
                                          level->target4Type};
    const int amounts[4] = {level->target1Amount, level->target2Amount, level->target3Amount, level->target4Amount};
    const int colors[4] = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
    const platform::ObjectRef slots[4] = {dressed->Goal1, dressed->Goal2, dressed->Goal3, dressed->Goal4};
    int shown = 0;
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s + 1);
        platform::GameObject* slot = slots[s].get();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->activeSelf(), tussle::UITarget::Shows(types[s]));
        if (!slot->activeSelf()) continue;
        ++shown;
        std::string icon, amount;
        for (const platform::ObjectRef& c : slot->children()) {
            if (c->name() == "Icon") icon = c->getComponent<platform::Image>()->sprite;
            if (c->name() == "Amount") amount = c->getComponent<platform::Label>()->text;
        }
        EXPECT_EQ(icon, tussle::templateSprite(tussle::UITarget::IconPath(types[s], colors[s])));
        EXPECT_FALSE(icon.empty());
        EXPECT_EQ(amount, std::to_string(amounts[s]));
    }
    EXPECT_EQ(shown, 2) << "level 12 has two goals";
    EXPECT_EQ(dressed->shownGoals(), shown);
    EXPECT_EQ(board()->state, tussle::GAME_STATE::OPENING_POPUP);

    ASSERT_TRUE(runUntil([] { return platform::world().find("Target(Clone)") == nullptr; }, 60 * 4));
    ASSERT_TRUE(runUntil([] { return tussle::boardQuiet(); }, 60 * 5));
    EXPECT_EQ(joined(missingLines(log)), "");
}

// A board with no move shows the toast at once, fully drawn, and lets it fade
// while the pieces take new colours; every recoloured piece wears the faces
// of its new colour, not the old one's.
TEST_F(BoardLook, DeadBoardShowsItsToastAndRecolouredPiecesWearTheirOwnFaces) {
    platform::LogCapture log;
    startQuiet();
    itemGrid& g = *board();
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColumnCount(); ++c)
            if (Item* p = pieceAt(r, c)) {
                const int colour = (r + c) % 2 == 0 ? 1 : 5;
                p->color = colour;
                p->ChangeSpriteAndType(colour);
            }
    ASSERT_TRUE(runUntil([] { return platform::world().find("NoMatchesdPopup(Clone)") != nullptr; }, 60 * 10));
    platform::GameObject* toast = platform::world().find("NoMatchesdPopup(Clone)");
    auto* group = toast->getComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 1) << "the toast is closed a frame after it opens: it must show at once";
    for (int f = 0; f < 20; ++f) app->frame();
    toast = platform::world().find("NoMatchesdPopup(Clone)");
    ASSERT_NE(toast, nullptr) << "gone before anyone could read it";
    EXPECT_GT(toast->getComponent<platform::CanvasGroup>()->alpha, 0.5f);
    ASSERT_TRUE(runUntil([] { return platform::world().find("NoMatchesdPopup(Clone)") == nullptr; }, 60 * 3));
    ASSERT_TRUE(runUntil([] { return tussle::boardQuiet(); }, 60 * 10));

    static const char* names[] = {"", "blue", "green", "orange", "purple", "red", "yellow"};
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColumnCount(); ++c) {
            Item* p = pieceAt(r, c);
            if (p == nullptr || !p->IsCookie()) continue;
            const platform::SpriteRenderer* face = p->ShapeSprite.get();
            ASSERT_NE(face, nullptr);
            const std::string own = std::string("pieces/") + names[p->color];
            EXPECT_EQ(face->sprite.rfind(own, 0), 0u) << r << "," << c << " shows " << face->sprite;
        }
    EXPECT_EQ(joined(missingLines(log)), "");
}

// Shipped levels of every kind of goal and obstacle, played by the
// auto-player with the screen drawn as it goes: nothing the run asks for
// (templates, art, animator controllers and their clips, popups) is missing.
TEST_F(BoardLook, ShippedLevelsPlayWithoutMissingContent) {
    for (int level : {1, 12, 27, 40, 76, 99, 150, 190}) {
        SCOPED_TRACE(level);
        platform::LogCapture log;
        std::string script = "wait-quiet 30\n";
        for (int k = 0; k < 12; ++k) script += "autoplay 1\nwait-quiet 20\n";
        start(level, script);
        int frame = 0;
        runUntil([&] { return app->script()->finished(); }, 60 * 20 * 12,
                 [&] {
            // Art is looked up only when a frame is drawn.
            if (++frame % 20 == 0) app->engine().lastDrawList();
        });
        EXPECT_EQ(joined(missingLines(log)), "");
        app.reset();
    }
}

}  // namespace
