// Blasts: what a piece does as it starts to leave. A blast plays its sound,
// calls Destroy on every piece of its area, shows its effect and counts
// itself. It never moves pieces and never waits: a special piece caught in
// an area goes on to its own pop and blast later, one at a time.
#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "platform/core/world.hpp"
#include "services/audio_manager.hpp"

namespace tussle {

namespace {

constexpr float kFrontDepth = -12.0f;  // in front of the board

// The rainbow stars are drawn to cover about two cells; the bombs that show
// them spread them over their own square.
constexpr float kMedBombStars = 4 / 2.f, kBigBombStars = 5 / 2.f, kGiantBombStars = 6 / 2.f,
                kMegaGiantBombStars = 7 / 2.f;

// The colour 1..6 whose burst a rocket toy or lego box shows (the bad-friend
// kinds show none).
int burstColorOf(ITEM_TYPE t) {
    // The bad rocket toys and bad lego boxes reach this too, because blast() sends them through
    // the same two explosions. They fall through to 0, which colorEffect then passes on to
    // colorEffectPath.
    if (isRocketToyType(t) || isLegoBoxType(t)) return colorOfType(t);
    return 0;
}

}  // namespace

// ---- visuals ----------------------------------------------------------------

void Item::pooledEffect(std::string_view path, bool inFront, float size) const {
    // Works on a local copy of the position, so pulling the effect to kFrontDepth replaces only
    // its z. The piece itself keeps its place and depth.
    platform::Vec3 at = transform().position();
    if (inFront) at.z = kFrontDepth;
    platform::GameObject* fx = item_detail::spawnPooledEffect(path, at);
    // The size is a factor on the scale the effect already has, so 1 skips the call.
    // kMegaGiantBombStars, 7 / 2.f, makes the stars 3.5 times as large.
    if (fx != nullptr && size != 1) fx->transform().setLocalScale(fx->transform().localScale() * size);
}

// Unlike the pooled effects, a stripe is a fresh object that nobody else gives back, so this
// method also schedules its removal after one second. The angle turns it around z, which lets one
// upright picture serve columns (0), rows (90) and diagonals (45 and -45).
void Item::stripe(std::string_view path, float angleDegrees, bool inFront) const {
    platform::GameObject* s = platform::world().instantiate(path);
    if (s == nullptr) return;
    platform::Vec3 at = transform().position();
    if (inFront) at.z = kFrontDepth;
    s->transform().setPosition(at);
    s->transform().setEulerAngles({0, 0, angleDegrees});
    platform::world().destroy(s, 1.0f);
}

void Item::colorEffect(int colour) const { pooledEffect(item_detail::colorEffectPath(colour), false); }

// ---- area operations ------------------------------------------------------------

void Item::destroyAll(const std::vector<Item*>& items) {
    // Each piece is looked up again: an earlier Destroy of the list may have
    // changed the board (a caged piece's cage, a mine's next layer).
    std::vector<platform::ComponentRef<Item>> refs(items.begin(), items.end());
    // Destroy(false) leaves collectibles alone and returns at once for a piece whose destroying
    // flag is set. So a blasting piece that finds itself in its own area is not started again, and
    // a piece listed by two overlapping areas leaves only once.
    for (const auto& r : refs)
        if (Item* p = r.get()) p->Destroy(false);
}

// The shared pattern of the area methods: ask the board for the pieces around this node, hand the
// list to destroyAll, then record the blast. After the game is over the pieces still go, but the
// statistic no longer counts.
void Item::BombBreakerDestroy() {
    itemGrid* g = grid();
    if (g == nullptr) return;
    destroyAll(g->ItemAround(node.get()));
    if (!g->GameOver) item_detail::recordBlastStatistic("7", "ach_blast_bomb");
}

// Clears its area without a statistic. The only count for a mini bomb is the board counter raised
// in MiniBombBreakerExplosion.
void Item::MiniBombBreakerDestroy() {
    if (itemGrid* g = grid()) destroyAll(g->ItemAroundMini(node.get()));
}

void Item::MedBombBreakerDestroy() {
    itemGrid* g = grid();
    if (g == nullptr) return;
    destroyAll(g->ItemAroundMed(node.get()));
    if (!g->GameOver) item_detail::recordBlastStatistic("11", "ach_blast_bigbomb");
}

void Item::BigBombBreakerDestroy() {
    if (itemGrid* g = grid()) destroyAll(g->ItemAroundBig(node.get()));
}

void Item::GiantBombBreakerDestroy() {
    if (itemGrid* g = grid()) destroyAll(g->ItemAroundGiant(node.get()));
}

void Item::MegaGiantBombBreakerDestroy() {
    if (itemGrid* g = grid()) destroyAll(g->ItemAroundMegaGiant(node.get()));
}

// The statistic is recorded here and not in XBreakerExplosion, so a caller that needs only the
// diagonal clearing still adds to it.
void Item::XBreakerDestroy() {
    itemGrid* g = grid();
    if (g == nullptr) return;
    destroyAll(g->XCrossItems(node.get()));
    if (!g->GameOver) item_detail::recordBlastStatistic("9", "ach_blast_xbreaker");
}

// Passing -1 means the column this piece stands in, and only that case needs a node. With an
// explicit number the method works even for a piece that has no cell.
void Item::ColumnDestroy(int col) {
    itemGrid* g = grid();
    const Node* cell = node.get();
    if (g == nullptr) return;
    if (col == -1) {
        if (cell == nullptr) return;
        col = cell->j;
    }
    destroyAll(g->ColumnItems(col));
}

// Row counterpart of ColumnDestroy: -1 stands for the piece's own row, taken from the node's i,
// where columns use j.
void Item::RowDestroy(int row) {
    itemGrid* g = grid();
    const Node* cell = node.get();
    if (g == nullptr) return;
    if (row == -1) {
        if (cell == nullptr) return;
        row = cell->i;
    }
    destroyAll(g->RowItems(row));
}

// Clears one side of a column, chosen by direction: 1 uses XColumnItems, -1 uses XColumnDownItems.
// With any other direction nothing is destroyed, so direction must be set before the blast.
void Item::XColumnDestroy(int column, int row) {
    itemGrid* g = grid();
    if (g == nullptr) return;
    if (direction == 1) destroyAll(g->XColumnItems(column, row));
    else if (direction == -1) destroyAll(g->XColumnDownItems(column, row));
}

// Takes the row first and the column second, the reverse of XColumnDestroy. Both are ints, so the
// compiler will not notice a swap.
void Item::XRowDestroy(int row, int column) {
    itemGrid* g = grid();
    if (g == nullptr) return;
    if (direction == 1) destroyAll(g->XRowRightItems(row, column));
    else if (direction == -1) destroyAll(g->XRowItems(row, column));
}

// ---- blasts of plain pieces and blockers (no area) --------------------------------

void Item::CookieExplosion() {
    // The burst uses the color field, while gingerbread and rock candy derive theirs from the
    // type. The same field tells AddCollectCube which colour to count, and that stops once the
    // game is over.
    AudioManager::Play(&AudioManager::CookieCrushAudio);
    colorEffect(color);
    itemGrid* g = grid();
    if (g != nullptr && !g->GameOver) g->AddCollectCube(color);
}

void Item::GingerbreadExplosion() {
    AudioManager::Play(&AudioManager::GingerbreadExplodeAudio);
    colorEffect(burstColorOf(type));
}

void Item::MarshmallowExplosion() {
    AudioManager::Play(&AudioManager::MarshmallowExplodeAudio);
    pooledEffect(Manager::BreakableExplosion(), false);
}

void Item::ChocolateExplosion() {
    AudioManager::Play(&AudioManager::ChocolateExplodeAudio);
    pooledEffect(Manager::MineExplosion(), false);
}

void Item::RockCandyExplosion() {
    AudioManager::Play(&AudioManager::RockCandyExplodeAudio);
    colorEffect(burstColorOf(type));
}

void Item::CollectibleExplosion() { AudioManager::Play(&AudioManager::CollectibleExplodeAudio); }

// blast() picks this one for BREAKER_EFFECT::NONE, whatever the type of the piece is.
void Item::Explosion() {
    AudioManager::Play(&AudioManager::CookieCrushAudio);
    pooledEffect(Manager::BlueBoxExplosion(), false);
}

void Item::RainbowExplosion() {
    AudioManager::Play(&AudioManager::RainbowExplodeAudio);
    pooledEffect(Manager::RainbowExplosion(), false);
}

// ---- bombs ----------------------------------------------------------------------

void Item::MiniBombBreakerExplosion() {
    AudioManager::Play(&AudioManager::BombExplodeAudio);
    MiniBombBreakerDestroy();
    pooledEffect(Manager::BreakerExplosion1(), true);
    itemGrid* g = grid();
    // Q_CreateMiniBomb without an argument reads the counter and with one writes it, so this line
    // adds one. The other Q_Create counters are raised the same way.
    if (g != nullptr && !g->GameOver) g->Q_CreateMiniBomb(g->Q_CreateMiniBomb() + 1);
}

void Item::BombBreakerExplosion() {
    AudioManager::Play(&AudioManager::BombExplodeAudio);
    BombBreakerDestroy();
    pooledEffect(Manager::BreakerExplosion1(), true);
    itemGrid* g = grid();
    if (g != nullptr && !g->GameOver) g->Q_CreateBomb(g->Q_CreateBomb() + 1);
}

void Item::MedBombExplosion() {
    AudioManager::Play(&AudioManager::MedBombBreakerAudio);
    MedBombBreakerDestroy();
    // The stars are pulled in front of the board and enlarged 2 times here, 2.5 for the big bomb,
    // 3 for the giant and 3.5 for the mega giant. RainbowExplosion shows the same effect unscaled
    // at the piece's own depth.
    pooledEffect(Manager::RainbowExplosion(), true, kMedBombStars);
    itemGrid* g = grid();
    if (g != nullptr && !g->GameOver) g->Q_CreateTnt(g->Q_CreateTnt() + 1);
}

void Item::BigBombExplosion() {
    AudioManager::Play(&AudioManager::BigBombBreakerAudio);
    BigBombBreakerDestroy();
    pooledEffect(Manager::RainbowExplosion(), true, kBigBombStars);
    itemGrid* g = grid();
    if (g != nullptr && !g->GameOver) g->Q_CreateBigBomb(g->Q_CreateBigBomb() + 1);
}

// Same sound as the big bomb, but neither a board counter nor a statistic is raised for the giant
// sizes.
void Item::GiantBombExplosion() {
    AudioManager::Play(&AudioManager::BigBombBreakerAudio);
    GiantBombBreakerDestroy();
    pooledEffect(Manager::RainbowExplosion(), true, kGiantBombStars);
}

void Item::MegaGiantBombExplosion() {
    AudioManager::Play(&AudioManager::BigBombBreakerAudio);
    MegaGiantBombBreakerDestroy();
    pooledEffect(Manager::RainbowExplosion(), true, kMegaGiantBombStars);
}

// ---- lines ----------------------------------------------------------------------

void Item::XBreakerExplosion() {
    AudioManager::Play(&AudioManager::ColRowBreakerExplodeAudio);
    XBreakerDestroy();
    pooledEffect(Manager::ColRowBreaker1(), false);
    // Two stripes at opposite angles form the X over the diagonals that XBreakerDestroy has just
    // cleared.
    stripe(Manager::ColumnBreakerAnimation1(), 45.0f);
    stripe(Manager::ColumnBreakerAnimation1(), -45.0f);
    // Replaces the piece's own colour for the rest of its leave, so code that needs the real
    // colour has to read it before this blast.
    color = MarkerColor::XBreakerBlasting;
    itemGrid* g = grid();
    if (g != nullptr && !g->GameOver) g->Q_CreateXCross(g->Q_CreateXCross() + 1);
}

void Item::ColumnBreakerExplosion() {
    AudioManager::Play(&AudioManager::ColRowBreakerExplodeAudio);
    itemGrid* g = grid();
    const Node* cell = node.get();
    // With hrocket set, the blast runs one way only, as direction says, shows no stripe and leaves
    // the column counter alone. The rocket statistic below counts both cases.
    if (hrocket) {
        if (cell != nullptr) XColumnDestroy(cell->j, cell->i);
    } else {
        ColumnDestroy(-1);
        stripe(Manager::ColumnBreakerAnimation1(), 0.0f);
        if (g != nullptr && !g->GameOver) g->Q_CreateColumn(g->Q_CreateColumn() + 1);
    }
    pooledEffect(Manager::ColRowBreaker1(), false);
    if (g != nullptr && !g->GameOver) item_detail::recordBlastStatistic("8", "ach_blast_rocket");
}

void Item::RowBreakerExplosion() {
    AudioManager::Play(&AudioManager::ColRowBreakerExplodeAudio);
    itemGrid* g = grid();
    const Node* cell = node.get();
    if (hrocket) {
        // Row first, then column, as XRowDestroy expects; the column version passes them the other
        // way round.
        if (cell != nullptr) XRowDestroy(cell->i, cell->j);
    } else {
        RowDestroy(-1);
        // Rows have no picture of their own: the column stripe is turned by 90 degrees.
        stripe(Manager::ColumnBreakerAnimation1(), 90.0f);
        if (g != nullptr && !g->GameOver) g->Q_CreateRow(g->Q_CreateRow() + 1);
    }
    pooledEffect(Manager::ColRowBreaker1(), false);
    if (g != nullptr && !g->GameOver) item_detail::recordBlastStatistic("8", "ach_blast_rocket");
}

void Item::BigColumnBreakerExplosion() {
    AudioManager::Play(&AudioManager::ColRowBreakerExplodeAudio);
    // Clears three neighbouring columns: from column 4 these are 3, 4 and 5. Without a node
    // nothing is cleared, yet the sound, the effect and the wide stripe still play.
    if (const Node* cell = node.get()) {
        ColumnDestroy(cell->j - 1);
        ColumnDestroy(cell->j);
        ColumnDestroy(cell->j + 1);
    }
    pooledEffect(Manager::ColRowBreaker1(), false);
    stripe(Manager::BigColumnBreakerAnimation1(), 0.0f);
}

void Item::BigRowBreakerExplosion() {
    AudioManager::Play(&AudioManager::ColRowBreakerExplodeAudio);
    if (const Node* cell = node.get()) {
        RowDestroy(cell->i - 1);
        RowDestroy(cell->i);
        RowDestroy(cell->i + 1);
    }
    pooledEffect(Manager::ColRowBreaker1(), false);
    stripe(Manager::BigColumnBreakerAnimation1(), 90.0f);
}

void Item::MiniColumnBreakerExplosion() {
    AudioManager::Play(&AudioManager::ColRowBreakerExplodeAudio);
    // Two columns instead of three, the piece's own and the one before it: from column 4 these are
    // 3 and 4.
    if (const Node* cell = node.get()) {
        ColumnDestroy(cell->j - 1);
        ColumnDestroy(cell->j);
    }
    pooledEffect(Manager::ColRowBreaker1(), false);
    stripe(Manager::BigColumnBreakerAnimation1(), 0.0f);
}

void Item::MiniRowBreakerExplosion() {
    AudioManager::Play(&AudioManager::ColRowBreakerExplodeAudio);
    if (const Node* cell = node.get()) {
        RowDestroy(cell->i - 1);
        RowDestroy(cell->i);
    }
    pooledEffect(Manager::ColRowBreaker1(), false);
    stripe(Manager::BigColumnBreakerAnimation1(), 90.0f);
}

void Item::CrossBreakerExplosion() {
    AudioManager::Play(&AudioManager::ColRowBreakerExplodeAudio);
    if (const Node* cell = node.get()) {
        // The column goes first, so a piece that also stands in the row is normally on its way out
        // already when RowDestroy reaches it.
        ColumnDestroy(cell->j);
        RowDestroy(cell->i);
    }
    pooledEffect(Manager::ColRowBreaker1(), false);
    stripe(Manager::ColumnBreakerAnimation1(), 0.0f);
    stripe(Manager::ColumnBreakerAnimation1(), 90.0f);
}

void Item::BigCrossBreakerExplosion() {
    AudioManager::Play(&AudioManager::ColRowBreakerExplodeAudio);
    if (const Node* cell = node.get()) {
        // Three columns and then three rows. From row 4, column 4 they overlap in the nine cells
        // of rows 3 to 5 and columns 3 to 5, where the destroying flag stops a second leave.
        for (int c = cell->j - 1; c <= cell->j + 1; ++c) ColumnDestroy(c);
        for (int r = cell->i - 1; r <= cell->i + 1; ++r) RowDestroy(r);
    }
    pooledEffect(Manager::ColRowBreaker1(), false);
    stripe(Manager::ColumnBreakerAnimation1(), 0.0f);
    stripe(Manager::ColumnBreakerAnimation1(), 45.0f);
    stripe(Manager::BigColumnBreakerAnimation1(), 0.0f, false);
}

void Item::GiantCrossBreakerExplosion() { BigCrossBreakerExplosion(); }

void Item::MiniCrossBreakerExplosion() {
    AudioManager::Play(&AudioManager::ColRowBreakerExplodeAudio);
    if (const Node* cell = node.get()) {
        ColumnDestroy(cell->j - 1);
        ColumnDestroy(cell->j);
        RowDestroy(cell->i - 1);
        RowDestroy(cell->i);
    }
    pooledEffect(Manager::ColRowBreaker1(), false);
    stripe(Manager::ColumnBreakerAnimation1(), 0.0f);
    stripe(Manager::ColumnBreakerAnimation1(), 45.0f);
    stripe(Manager::BigColumnBreakerAnimation1(), 0.0f, false);
}

// Runs both blasts in full, so both sounds play and, while the game is on, the bomb and X-breaker
// counters and statistics each go up. blast() makes the same two calls for BOMB_X_BREAKER.
void Item::BombXBreakerExplosion() {
    BombBreakerExplosion();
    XBreakerExplosion();
}

// Only the X part counts itself here, since CrossBreakerExplosion raises no counter.
void Item::CrossXBreakerExplosion() {
    CrossBreakerExplosion();
    XBreakerExplosion();
}

void Item::col_BreakerExplosion() { ColumnBreakerExplosion(); }

void Item::row_BreakerExplosion() { RowBreakerExplosion(); }

}  // namespace tussle
