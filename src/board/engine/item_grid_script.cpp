#include "board/engine/item_grid_script.hpp"

#include <chrono>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "board/engine/item_grid_bot.hpp"
#include "board/engine/node.hpp"
#include "board/engine/node_matches.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "friends/friends_manager.hpp"
#include "platform/app/engine.hpp"
#include "platform/app/script.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/files.hpp"
#include "platform/services/forked_copy.hpp"
#include "platform/services/json.hpp"
#include "platform/services/log.hpp"
#include "platform/services/nrbf.hpp"
#include "shell/manager.hpp"
#include "shell/transition.hpp"

namespace tussle {

void LevelStarter::update() {
    StageLoader* loader = StageLoader::Get();
    if (loader == nullptr) return;  // the start-up scene has not made it yet
    if (step_ == 0) {
        loader->Stage = level;
        if (!loader->LoadLevel()) {
            platform::logError("Can not load level data");
            if (platform::Engine* e = platform::Engine::current()) e->requestQuit(2);
            platform::world().destroy(&gameObject());
            step_ = 2;
            return;
        }
        // Straight into a level: its bad friend is chosen here, as the level's
        // friend screen would.
        if (FriendsManager* roster = FriendsManager::instance) roster->StartSelectBadFriend();
        step_ = 1;
        return;
    }
    if (step_ == 1) {
        Transition::LoadLevel("Play");
        platform::world().destroy(&gameObject());
        step_ = 2;
    }
}

bool cellAwaitsPiece(const itemGrid& g, int r, int c) {
    const Node* cell = g.GetNode(r, c);
    if (cell == nullptr || !cell->CanStoreItem() || cell->item) return false;
    // The nearest cell above that can hold a piece, past pass-through cells.
    int above = r - 1;
    while (above >= 0) {
        const Node* n = g.GetNode(above, c);
        if (n != nullptr && n->CanStoreItem()) break;
        if (n == nullptr || !n->CanGoThrough()) return false;  // a hole: nothing falls from above
        --above;
    }
    if (above < 0) return true;  // new pieces come in at the top of the column
    auto feeds = [&](const Node* n) {
        if (n == nullptr || !n->CanStoreItem()) return false;
        const Item* p = n->item.get();
        return p != nullptr ? p->Movable() : cellAwaitsPiece(g, n->i, n->j);
    };
    if (feeds(g.GetNode(above, c))) return true;
    // A movable piece beside the cell in the row above can slide down.
    for (int side : {c - 1, c + 1}) {
        const Node* n = side >= 0 && side < g.ColumnCount() ? g.GetNode(r - 1, side) : nullptr;
        if (n == nullptr || !n->CanStoreItem()) continue;
        if (const Item* p = n->item.get(); p != nullptr && p->Movable()) return true;
    }
    return false;
}

namespace {

// Pieces still falling or leaving.
int piecesOnTheMove(const itemGrid& g) {
    int n = 0;
    for (const auto& ref : g.nodes)
        if (const Node* cell = ref.get())
            if (const Item* p = cell->item.get(); p != nullptr && (p->dropping || p->destroying)) ++n;
    return n;
}

int cellsAwaitingPieces(const itemGrid& g) {
    int n = 0;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColumnCount(); ++c)
            if (cellAwaitsPiece(g, r, c)) ++n;
    return n;
}

}  // namespace

bool levelEndSettled() {
    const itemGrid* g = itemGrid::instance;
    if (g == nullptr || !g->LevelDecided() || !g->ResultSaved()) return false;
    // Rotors of the last turn or the bonus may still be on their way when the
    // result shows: the level has settled once they have landed.
    if (!g->FlyingRotorList.empty()) return false;
    // A lose popup left alone gives up by itself after a few seconds: the more
    // popup then shows the result.
    return platform::world().find("Win(Clone)") != nullptr || platform::world().find("LosePopup(Clone)") != nullptr ||
           platform::world().find("MorePopup(Clone)") != nullptr;
}

bool boardQuiet() {
    const itemGrid* g = itemGrid::instance;
    if (g == nullptr) return false;
    // A rotor flight holds its id from the launch, before it counts as flying.
    if (g->Busy() || g->lockSwap || g->state != GAME_STATE::WAITING_USER_SWAP || !g->FlyingRotorList.empty())
        return false;
    return piecesOnTheMove(*g) == 0 && cellsAwaitingPieces(*g) == 0;
}

std::string boardBusyText() {
    const itemGrid* g = itemGrid::instance;
    if (g == nullptr) return "no board";
    std::string out;
    auto add = [&out](const char* name, long value) {
        if (value == 0) return;
        if (!out.empty()) out += ", ";
        out += name;
        if (value != 1) out += "=" + std::to_string(value);
    };
    add("destroyingItems", g->destroyingItems);
    add("droppingItems", g->droppingItems);
    add("flyingItems", g->flyingItems);
    add("flyingRotorItems", g->flyingRotorItems);
    add("rotorShooting", g->rotorShooting);
    add("merging", g->merging);
    add("huntering", g->huntering);
    add("shooting", g->shooting);
    add("badshooting", g->badshooting);
    add("boosterdestroying", g->boosterdestroying);
    add("lockSwap", g->lockSwap);
    add("rotor flights under way", static_cast<long>(g->FlyingRotorList.size()));
    if (g->state != GAME_STATE::WAITING_USER_SWAP) add("state", static_cast<int>(g->state));
    add("pieces falling or leaving", piecesOnTheMove(*g));
    add("empty cells awaiting a piece", cellsAwaitingPieces(*g));
    return out.empty() ? "nothing" : out;
}

namespace {

using platform::Engine;
using platform::ScriptStep;

bool readyForTap() {
    itemGrid* g = itemGrid::instance;
    // ReadyBoard also arms the watchdog, as the board's own frame does.
    return g != nullptr && g->ReadyBoard() && !(g->droppingItems > 0);
}

bool boardHeld() { return Manager::instance != nullptr && Manager::instance->pause; }

// After a tap beside a lesson's pieces the board turns ready again only at
// the next press: on one of the pieces while the lesson waits for its tap,
// anywhere once the lesson has let the board go. So a tap may start.
bool lessonTakesAPress() {
    const itemGrid* g = itemGrid::instance;
    if (g == nullptr || !g->lockSwapHelp || boardHeld()) return false;
    return g->helpBoard ? g->helpWaiting() == itemGrid::HelpWait::Tap : true;
}

// A lesson holds the board and waits for a touch anywhere.
bool lessonWantsRelease() {
    const itemGrid* g = itemGrid::instance;
    return g != nullptr && g->helpWaiting() == itemGrid::HelpWait::Release && boardHeld();
}

// The piece a lesson waiting for its tap points at (the first one left).
const Item* lessonPiece() {
    const itemGrid* g = itemGrid::instance;
    if (g == nullptr || !g->helpBoard || g->helpWaiting() != itemGrid::HelpWait::Tap) return nullptr;
    for (const auto& ref : g->TutorialCubesList)
        if (const Item* p = ref.get(); p != nullptr && !p->destroying) return p;
    return nullptr;
}

// Where a touch that only has to reach the screen goes: the middle of the board.
platform::Vec3 neutralPoint() {
    const itemGrid* g = itemGrid::instance;
    if (g != nullptr)
        if (const Node* cell = g->GetNode(g->RowCount() / 2, g->ColumnCount() / 2)) return cell->transform().position();
    return {0, 0, 0};
}

// Any whole number an int holds; what it means is checked where it is used.
std::optional<int> intArg(const std::string& s) { return platform::parseScriptInt(s, INT_MIN, INT_MAX); }

bool parseTaps(const std::string& word, int& taps) {
    const auto t = intArg(word);
    if (!t || *t < 0) return false;
    taps = *t;
    return true;
}

// The most taps a look-ahead plays out at one decision.
constexpr int kMaxLookahead = 32;

// A special piece autoplay may tap when no colour group exists: one beside
// another special (the pair combines) before a lone one, each in cell order.
const Item* specialToTap(const itemGrid& g) {
    const auto tappable = [](const Node* cell) -> const Item* {
        const Item* p = cell != nullptr ? cell->item.get() : nullptr;
        return p != nullptr && p->IsBooster() && p->Movable() && !p->destroying && !p->dropping ? p : nullptr;
    };
    const Item* lone = nullptr;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColumnCount(); ++c) {
            const Node* cell = g.GetNode(r, c);
            const Item* p = tappable(cell);
            if (p == nullptr) continue;
            for (const Node* side :
                 {cell->LeftNeighbor(), cell->RightNeighbor(), cell->TopNeighbor(), cell->BottomNeighbor()})
                if (tappable(side) != nullptr) return p;
            if (lone == nullptr) lone = p;
        }
    return lone;
}

// Press and release over the piece at a world point; the board reads the release.
class TapPieceStep : public ScriptStep {
public:
    bool tapAt(Engine& e, platform::Vec3 world) {
        const platform::Camera* cam = platform::Camera::main();
        if (cam == nullptr) {
            failure = "no camera to place the tap";
            return true;
        }
        const platform::Vec3 s = cam->worldToScreen(world);
        if (!pressed_) {
            e.injectedInput().pointer.push_back({platform::PointerPhase::Down, 0, s.x, s.y});
            pressed_ = true;
            return false;
        }
        e.injectedInput().pointer.push_back({platform::PointerPhase::Up, 0, s.x, s.y});
        pressed_ = false;
        return true;
    }
    bool pressed_ = false;
};

class TapCellStep : public TapPieceStep {
public:
    TapCellStep(int i, int j) : i_(i), j_(j) {}
    bool step(Engine& e) override {
        if (!pressed_) {
            if (!readyForTap() && !lessonTakesAPress()) {
                if (++waited_ > 600) failure = "tap-cell: the board never became ready";
                return !failure.empty();
            }
            const itemGrid* g = itemGrid::instance;
            const std::string where = std::to_string(i_) + " " + std::to_string(j_);
            if (i_ < 0 || j_ < 0 || i_ >= g->RowCount() || j_ >= g->ColumnCount()) {
                // A script written for another level: the tap is left out, the script goes on.
                platform::logError("tap-cell: cell " + where + " lies outside the board; skipped");
                return true;
            }
            const Node* cell = g->GetNode(i_, j_);
            const Item* p = cell != nullptr ? cell->item.get() : nullptr;
            if (p == nullptr) {
                failure = "tap-cell: no piece at " + where;
                return true;
            }
            at_ = p->transform().position();
        }
        return tapAt(e, at_);
    }

private:
    int i_, j_;
    int waited_ = 0;
    platform::Vec3 at_{};
};

class WaitQuietStep : public ScriptStep {
public:
    explicit WaitQuietStep(float seconds) : seconds_(seconds) {}
    bool step(Engine& e) override {
        if (start_ < 0) start_ = e.world().time();
        // A decided level is quiet once its result is shown.
        if (const itemGrid* g = itemGrid::instance; g != nullptr && g->LevelDecided()) {
            if (levelEndSettled()) return true;
            if (e.world().time() - start_ > seconds_)
                failure = "wait-quiet: the level was decided but its result did not show within " +
                          std::to_string(seconds_) + " s (held by: " + boardBusyText() + ")";
            return !failure.empty();
        }
        // Quiet for a few frames in a row: a settling pass starts 0.2 s after the last.
        quietFrames_ = boardQuiet() ? quietFrames_ + 1 : 0;
        if (quietFrames_ >= 3) return true;
        if (e.world().time() - start_ > seconds_) {
            failure = "wait-quiet: the board did not settle within " + std::to_string(seconds_) +
                      " s (held by: " + boardBusyText() + ")";
            return true;
        }
        return false;
    }

private:
    float seconds_;
    double start_ = -1;
    int quietFrames_ = 0;
};

class ExpectGoalStep : public ScriptStep {
public:
    ExpectGoalStep(int k, int n) : k_(k), n_(n) {}
    bool step(Engine&) override {
        const itemGrid* g = itemGrid::instance;
        if (g == nullptr) {
            failure = "expect-goal: no board";
            return true;
        }
        const int values[5] = {g->target1Left, g->target2Left, g->target3Left, g->target4Left, g->target5Left};
        if (values[k_ - 1] != n_)
            failure = "expect-goal: goal " + std::to_string(k_) + " reads " + std::to_string(values[k_ - 1]) +
                      ", expected " + std::to_string(n_);
        return true;
    }

private:
    int k_, n_;
};

// `autoplay` taps the largest group; `botplay` (bot) the tap the level bot
// rates best, and says at the end how the level went. With a look-ahead of
// K, the bot plays each of its K best-rated taps out on a forked copy of the
// game and takes the one whose outcome rates best (RateBotOutcome).
class AutoplayStep : public TapPieceStep {
public:
    AutoplayStep(int taps, bool bot, int lookahead) : left_(taps), bot_(bot), lookahead_(lookahead) {}
    bool step(Engine& e) override {
        if (probing_) return probe(e);
        if (left_ <= 0) return true;
        // A level that has ended takes no more taps.
        // (The board logs the end itself.)
        if (!pressed_ && itemGrid::instance != nullptr && itemGrid::instance->LevelDecided()) {
            if (bot_) {
                // What was left at the end tells a lost level's cause: the
                // friend's health, the goals, or the bad friend still standing.
                const itemGrid& b = *itemGrid::instance;
                platform::logInfo(std::string("bot: the level was ") + (b.LevelLost() ? "lost" : "won") + " after " +
                                  std::to_string(tapped_) + " taps, friend health " +
                                  std::to_string(static_cast<int>(b.HealthValue())) + ", goals left " +
                                  std::to_string(b.target1Left) + "/" + std::to_string(b.target2Left) + "/" +
                                  std::to_string(b.target3Left) + "/" + std::to_string(b.target4Left) +
                                  ", bad friend health " + std::to_string(static_cast<int>(b.BadHealthValue())));
            }
            return true;
        }
        if (!pressed_ && lessonWantsRelease()) {
            // A player reads the lesson and touches the screen to go on.
            releasing_ = true;
            at_ = neutralPoint();
        }
        if (releasing_) {
            if (tapAt(e, at_)) releasing_ = false;
            waited_ = 0;
            return false;
        }
        if (!pressed_) {
            if (!readyForTap() && !lessonTakesAPress()) {
                if (++waited_ > 1800) failure = "autoplay: the board never became ready";
                return !failure.empty();
            }
            waited_ = 0;
            // A lesson waiting for its tap takes only its own pieces.
            if (const Item* lesson = lessonPiece()) {
                at_ = lesson->transform().position();
                platform::logInfo("autoplay: tap the lesson's piece");
                if (tapAt(e, at_)) --left_;
                return left_ <= 0 || !failure.empty();
            }
            // While a board without a move recovers, looking every few frames is enough.
            if (noMove_ > 0 && ++noMove_ % 10 != 0) return false;
            const itemGrid& g = *itemGrid::instance;
            const Item* best = nullptr;
            std::string what;
            if (bot_) {
                BotTap tap = lookahead_ > 1 && lookaheadAllowed(e) ? lookAhead(g) : ChooseBotTap(g);
                if (probing_) return false;  // this is a copy: it taps its candidate from the next frame
                best = tap.piece;
                what = std::move(tap.what);
            } else {
                size_t size = 0;
                for (const auto& group : g.GetMatches(FIND_DIRECTION::NONE, 2))
                    if (group.size() > size) {
                        size = group.size();
                        best = group.front();
                    }
                what = "a group of " + std::to_string(size);
                if (best == nullptr) {
                    best = specialToTap(g);
                    what = "a special piece";
                }
            }
            if (best == nullptr) {
                // A board without a move recolours itself after a short
                // wait: give that recovery time, then give this one tap up
                // and go on with the next.
                if (noMove_ == 0) noMove_ = 1;
                if (noMove_ < kNoMoveFrames) return false;
                noMove_ = 0;
                platform::logInfo("autoplay: nothing to tap; this tap is given up");
                --left_;
                return left_ <= 0;
            }
            noMove_ = 0;
            at_ = best->transform().position();
            if (const Node* cell = best->node.get())
                platform::logInfo("autoplay: tap " + std::to_string(cell->i) + " " + std::to_string(cell->j) + ", " +
                                  what);
        }
        if (tapAt(e, at_)) {
            --left_;
            ++tapped_;
        }
        return left_ <= 0 || !failure.empty();
    }

private:
    // How long a copy may play its tap out: game frames, and wall-clock
    // seconds (the sanitizer build is many times slower than a release one).
    static constexpr int kProbeFrames = 60 * 45;
    static constexpr int kProbeSeconds = 120;

    bool lookaheadAllowed(Engine& e) {
        if (e.backend().isHeadless()) return true;
        if (!refusedLogged_)
            platform::logInfo(
                "botplay: the look-ahead runs only headless (a copy of a window or an audio device is "
                "not safe); the taps are the one-step rating's");
        refusedLogged_ = true;
        return false;
    }

    // The candidate whose played-out copy rated best; the one-step choice
    // when no copy answered.
    BotTap lookAhead(const itemGrid& g) {
        if (!start_) start_ = BotStartOf(g);
        std::vector<BotTap> taps = RankBotTaps(g, static_cast<size_t>(lookahead_));
        if (taps.size() < 2) return taps.empty() ? BotTap{} : std::move(taps.front());
        size_t best = 0;
        double bestRating = 0;
        int answered = 0;
        for (size_t k = 0; k < taps.size(); ++k) {
            platform::ForkedCopy copy = platform::ForkedCopy::start(kProbeFrames + 600, kProbeSeconds + 5);
            if (copy.isCopy()) {
                probing_ = true;
                at_ = taps[k].piece->transform().position();
                return {};
            }
            const std::optional<double> rating = copy.wait(std::chrono::seconds(kProbeSeconds));
            if (!rating) continue;
            if (answered == 0 || *rating > bestRating) {
                best = k;
                bestRating = *rating;
            }
            ++answered;
        }
        if (answered == 0) platform::logError("botplay: no copy answered; the one-step choice is taken");
        BotTap out = std::move(taps[best]);
        out.what += ", best of " + std::to_string(taps.size()) + " played out";
        return out;
    }

    // In a copy: the candidate's tap, then the game's own frames until the
    // board is quiet again or the level has ended; the rating goes to the
    // original and the copy ends.
    bool probe(Engine& e) {
        if (!probeTapped_) {
            probeTapped_ = tapAt(e, at_);
            return false;
        }
        const itemGrid* g = itemGrid::instance;
        if (g == nullptr) platform::ForkedCopy::giveUp();
        quietFrames_ = boardQuiet() ? quietFrames_ + 1 : 0;
        if (g->LevelDecided() || quietFrames_ >= 3 || lessonWantsRelease() || ++probeFrames_ > kProbeFrames)
            platform::ForkedCopy::answer(RateBotOutcome(*g, *start_));
        return false;
    }

    static constexpr int kNoMoveFrames = 600;
    bool releasing_ = false;
    int left_;
    bool bot_;
    int lookahead_;
    std::optional<BotStart> start_;
    bool refusedLogged_ = false;
    bool probing_ = false;  // this process is a copy playing one candidate out
    bool probeTapped_ = false;
    int probeFrames_ = 0;
    int quietFrames_ = 0;
    int tapped_ = 0;
    int waited_ = 0;
    int noMove_ = 0;
    platform::Vec3 at_{};
};

// Waits until the running lesson waits for its tap or for a touch, then
// (`touch`) touches the screen once the lesson holds the board.
class LessonStep : public TapPieceStep {
public:
    LessonStep(itemGrid::HelpWait want, bool touch, float seconds) : want_(want), touch_(touch), seconds_(seconds) {}
    bool step(Engine& e) override {
        if (start_ < 0) start_ = e.world().time();
        if (!pressed_) {
            const itemGrid* g = itemGrid::instance;
            const bool ready =
                g != nullptr && g->helpWaiting() == want_ && (want_ != itemGrid::HelpWait::Release || boardHeld());
            if (!ready) {
                if (e.world().time() - start_ > seconds_)
                    failure = std::string("lesson: no lesson waited for ") +
                              (want_ == itemGrid::HelpWait::Tap ? "its tap" : "a touch") + " within " +
                              std::to_string(seconds_) + " s (running: " +
                              (g != nullptr && !g->runningHelp().empty() ? g->runningHelp() : "none") + ")";
                return !failure.empty();
            }
            if (!touch_) return true;
            at_ = neutralPoint();
            if (want_ == itemGrid::HelpWait::Tap) {
                // The lesson's own piece, once the board takes the tap.
                const Item* p = lessonPiece();
                if (p == nullptr || !(readyForTap() || lessonTakesAPress())) return false;
                at_ = p->transform().position();
            }
        }
        return tapAt(e, at_);
    }

private:
    itemGrid::HelpWait want_;
    bool touch_;
    float seconds_;
    double start_ = -1;
    platform::Vec3 at_{};
};

class ExpectLessonStep : public ScriptStep {
public:
    explicit ExpectLessonStep(std::string name) : name_(std::move(name)) {}
    bool step(Engine&) override {
        const itemGrid* g = itemGrid::instance;
        const std::string running = g != nullptr ? g->runningHelp() : std::string();
        const std::string shown = running.empty() ? "none" : running;
        if (shown != name_) failure = "expect-lesson: the running lesson is " + shown + ", expected " + name_;
        return true;
    }

private:
    std::string name_;
};

// The saved integer KEY of a data-folder file in the save container
// (gamedata.dat, friendsdata.dat).
class ExpectSavedStep : public ScriptStep {
public:
    ExpectSavedStep(std::string file, std::string key, int value)
        : file_(std::move(file)), key_(std::move(key)), value_(value) {}
    bool step(Engine&) override {
        const auto bytes = platform::dataFolder().readAll(file_);
        const auto text = bytes ? platform::nrbfReadString(*bytes) : std::nullopt;
        const auto root = text ? platform::parseJsonBounded(*text) : std::nullopt;
        if (!root || !root->is_object()) {
            failure = "expect-saved: " + file_ + " cannot be read";
            return true;
        }
        const auto v = platform::jsonReadInt(*root, key_);
        if (!v) failure = "expect-saved: " + file_ + " has no whole number under " + key_;
        else if (*v != value_)
            failure = "expect-saved: " + file_ + " " + key_ + " reads " + std::to_string(*v) + ", expected " +
                      std::to_string(value_);
        return true;
    }

private:
    std::string file_, key_;
    int value_;
};

class ExpectResultStep : public ScriptStep {
public:
    explicit ExpectResultStep(bool won) : won_(won) {}
    bool step(Engine&) override {
        const itemGrid* g = itemGrid::instance;
        const char* want = won_ ? "won" : "lost";
        if (g == nullptr) failure = "expect-result: no board";
        else if (!g->LevelDecided()) failure = std::string("expect-result: the level is not decided, expected ") + want;
        else if (g->LevelLost() == won_)
            failure = std::string("expect-result: the level was ") + (won_ ? "lost" : "won") + ", expected " + want;
        return true;
    }

private:
    bool won_;
};

void addScriptCommands() {
    using Args = std::vector<std::string>;
    platform::ScriptRunner::addCommand("tap-cell", [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        const auto i = a.size() == 2 ? intArg(a[0]) : std::nullopt;
        const auto j = a.size() == 2 ? intArg(a[1]) : std::nullopt;
        if (!i || !j) {
            err = "needs a row and a column (whole numbers)";
            return nullptr;
        }
        return std::make_unique<TapCellStep>(*i, *j);
    });
    platform::ScriptRunner::addCommand("wait-quiet",
                                       [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
                                           float s = 20;
                                           if (a.size() > 1 || (a.size() == 1 && !platform::parseScriptNumber(a[0]))) {
                                               err =
                                                   "takes at most a number of seconds (up to a "
                                                   "million)";
                                               return nullptr;
                                           }
                                           if (a.size() == 1) s = *platform::parseScriptNumber(a[0]);
                                           return std::make_unique<WaitQuietStep>(s);
                                       });
    platform::ScriptRunner::addCommand("expect-goal",
                                       [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
                                           const auto k = a.size() == 2 ? intArg(a[0]) : std::nullopt;
                                           const auto n = a.size() == 2 ? intArg(a[1]) : std::nullopt;
                                           if (!k || !n || *k < 1 || *k > 5) {
                                               err = "needs a goal 1..5 and a count (a whole number)";
                                               return nullptr;
                                           }
                                           return std::make_unique<ExpectGoalStep>(*k, *n);
                                       });
    platform::ScriptRunner::addCommand("expect-saved",
                                       [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
                                           const auto v = a.size() == 3 ? intArg(a[2]) : std::nullopt;
                                           if (!v) {
                                               err = "expect-saved needs a file, a key and a whole number";
                                               return nullptr;
                                           }
                                           return std::make_unique<ExpectSavedStep>(a[0], a[1], *v);
                                       });
    platform::ScriptRunner::addCommand("expect-result",
                                       [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
                                           if (a.size() != 1 || (a[0] != "won" && a[0] != "lost")) {
                                               err = "expect-result takes won or lost";
                                               return nullptr;
                                           }
                                           return std::make_unique<ExpectResultStep>(a[0] == "won");
                                       });
    platform::ScriptRunner::addCommand(
        "wait-lesson", [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
            const bool ok = (a.size() == 1 || a.size() == 2) && (a[0] == "tap" || a[0] == "touch") &&
                            (a.size() == 1 || platform::parseScriptNumber(a[1]));
            if (!ok) {
                err = "wait-lesson takes tap or touch and at most a number of seconds";
                return nullptr;
            }
            const float s = a.size() == 2 ? *platform::parseScriptNumber(a[1]) : 20;
            return std::make_unique<LessonStep>(a[0] == "tap" ? itemGrid::HelpWait::Tap : itemGrid::HelpWait::Release,
                                                false, s);
        });
    platform::ScriptRunner::addCommand("touch-lesson",
                                       [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
                                           if (!a.empty()) {
                                               err = "touch-lesson takes nothing";
                                               return nullptr;
                                           }
                                           return std::make_unique<LessonStep>(itemGrid::HelpWait::Release, true, 20);
                                       });
    platform::ScriptRunner::addCommand("tap-lesson",
                                       [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
                                           if (!a.empty()) {
                                               err = "tap-lesson takes nothing";
                                               return nullptr;
                                           }
                                           return std::make_unique<LessonStep>(itemGrid::HelpWait::Tap, true, 30);
                                       });
    platform::ScriptRunner::addCommand("expect-lesson",
                                       [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
                                           if (a.size() != 1) {
                                               err = "expect-lesson takes a lesson name or none";
                                               return nullptr;
                                           }
                                           return std::make_unique<ExpectLessonStep>(a[0]);
                                       });
    platform::ScriptRunner::addCommand("autoplay", [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        int taps = 1;
        if (a.size() > 1 || (a.size() == 1 && !parseTaps(a[0], taps))) {
            err = "takes a number of taps " + platform::scriptIntRange(0, INT_MAX);
            return nullptr;
        }
        return std::make_unique<AutoplayStep>(taps, false, 0);
    });
    // botplay [TAPS] [lookahead K]
    platform::ScriptRunner::addCommand("botplay", [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        const std::string usage = "takes a number of taps " + platform::scriptIntRange(0, INT_MAX) +
                                  " and then, optionally, \"lookahead K\" with K " +
                                  platform::scriptIntRange(0, kMaxLookahead);
        int taps = 1;
        int lookahead = 0;
        size_t next = 0;
        if (next < a.size() && a[next] != "lookahead") {
            if (!parseTaps(a[next], taps)) {
                err = usage;
                return nullptr;
            }
            ++next;
        }
        if (next < a.size()) {
            const auto k = next + 1 < a.size() ? platform::parseScriptInt(a[next + 1], 0, kMaxLookahead) : std::nullopt;
            if (a[next] != "lookahead" || !k) {
                err = usage;
                return nullptr;
            }
            lookahead = *k;
            next += 2;
        }
        if (next != a.size()) {
            err = usage;
            return nullptr;
        }
        return std::make_unique<AutoplayStep>(taps, true, lookahead);
    });
}

}  // namespace

void registerBoardScript() {
    platform::registry().add<LevelStarter>("LevelStarter").field("level", &LevelStarter::level);
    addScriptCommands();
}

}  // namespace tussle
