/*
 * Builds the pieces of a board cell and moves or strips what stands on it. A kind goes through
 * GenerateItem, which settles random kinds first and then picks the plain or the special route;
 * both end in makePiece, which loads the template named by itemTemplatePath and links piece and
 * cell. The refill queries walk upward through neighbouring cells, and GetSourceNode and
 * GetMovePath must make the same choices or a piece would follow a path that does not lead from
 * its source. The explode methods take one layer off a waffle or cage, report it to the board, and
 * clear the cell's reference once the object is destroyed.
 */
#include "board/engine/node.hpp"

#include <array>

#include "board/engine/item_grid.hpp"
#include "board/engine/tile.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"

namespace tussle {

namespace {

using Path = std::string_view (*)();

// Skin k of a blocker: the level number and the loader's skin period decide
// it (0 without a loaded level).
int skinOf(int StageLoader::*period, int skins) {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return 0;
    // The callers index their tables with this result and do not check it, so `skins` has to equal
    // the number of skins in the table and the answer has to lie in 0 to skins - 1.
    return skinIndex(level->Stage, level->*period, skins);
}

std::string breakablePath() {
    // Nine entries for the 9 passed to skinOf below; a skin added to one must be added to the
    // other.
    static constexpr std::array<Path, 9> skins = {&Manager::Breakable,  &Manager::Breakable1, &Manager::Breakable2,
                                                  &Manager::Breakable3, &Manager::Breakable4, &Manager::Breakable5,
                                                  &Manager::Breakable6, &Manager::Breakable7, &Manager::Breakable8};
    return std::string(skins[static_cast<size_t>(skinOf(&StageLoader::BreakableChangeLevels, 9))]());
}

// Rows are layers, columns are skins. `layers` must be 1 to 6, since the row index layers - 1 is
// not checked: the kind numbered 43 arrives as 3 and reads row 2, the ToyMine3 family.
std::string toyMinePath(int layers) {
    static constexpr std::array<std::array<Path, 6>, 6> skins = {{
        {&Manager::ToyMine1, &Manager::ToyMine1a, &Manager::ToyMine1b, &Manager::ToyMine1c, &Manager::ToyMine1d,
         &Manager::ToyMine1e},
        {&Manager::ToyMine2, &Manager::ToyMine2a, &Manager::ToyMine2b, &Manager::ToyMine2c, &Manager::ToyMine2d,
         &Manager::ToyMine2e},
        {&Manager::ToyMine3, &Manager::ToyMine3a, &Manager::ToyMine3b, &Manager::ToyMine3c, &Manager::ToyMine3d,
         &Manager::ToyMine3e},
        {&Manager::ToyMine4, &Manager::ToyMine4a, &Manager::ToyMine4b, &Manager::ToyMine4c, &Manager::ToyMine4d,
         &Manager::ToyMine4e},
        {&Manager::ToyMine5, &Manager::ToyMine5a, &Manager::ToyMine5b, &Manager::ToyMine5c, &Manager::ToyMine5d,
         &Manager::ToyMine5e},
        {&Manager::ToyMine6, &Manager::ToyMine6a, &Manager::ToyMine6b, &Manager::ToyMine6c, &Manager::ToyMine6d,
         &Manager::ToyMine6e},
    }};
    const int skin = skinOf(&StageLoader::ChocolateChangeLevels, 6);
    return std::string(skins[static_cast<size_t>(layers - 1)][static_cast<size_t>(skin)]());
}

// Rows are colours, columns are skins. `colour` must be 1 to 6 and is not checked here; the kind
// numbered 51 arrives as 1 and reads row 0.
std::string legoBoxPath(int colour) {
    static constexpr std::array<std::array<Path, 5>, 6> skins = {{
        {&Manager::LegoBox1, &Manager::LegoBox1a, &Manager::LegoBox1b, &Manager::LegoBox1c, &Manager::LegoBox1d},
        {&Manager::LegoBox2, &Manager::LegoBox2a, &Manager::LegoBox2b, &Manager::LegoBox2c, &Manager::LegoBox2d},
        {&Manager::LegoBox3, &Manager::LegoBox3a, &Manager::LegoBox3b, &Manager::LegoBox3c, &Manager::LegoBox3d},
        {&Manager::LegoBox4, &Manager::LegoBox4a, &Manager::LegoBox4b, &Manager::LegoBox4c, &Manager::LegoBox4d},
        {&Manager::LegoBox5, &Manager::LegoBox5a, &Manager::LegoBox5b, &Manager::LegoBox5c, &Manager::LegoBox5d},
        {&Manager::LegoBox6, &Manager::LegoBox6a, &Manager::LegoBox6b, &Manager::LegoBox6c, &Manager::LegoBox6d},
    }};
    const int skin = skinOf(&StageLoader::LegoChangeLevels, 5);
    return std::string(skins[static_cast<size_t>(colour - 1)][static_cast<size_t>(skin)]());
}

std::string waffleSkinPath(int layers) {
    static constexpr std::array<std::array<Path, 3>, 3> skins = {{
        {&Manager::Waffle1, &Manager::Waffle1a, &Manager::Waffle1b},
        {&Manager::Waffle2, &Manager::Waffle2a, &Manager::Waffle2b},
        {&Manager::Waffle3, &Manager::Waffle3a, &Manager::Waffle3b},
    }};
    // Unlike the two tables above, this one answers an out-of-range layer count with an empty path
    // instead of indexing with it.
    if (layers < 1 || layers > 3) return {};
    const int skin = skinOf(&StageLoader::BubblesChangeLevels, 3);
    return std::string(skins[static_cast<size_t>(layers - 1)][static_cast<size_t>(skin)]());
}

// Looks up a one-based index and gives an empty path when it is outside 1 to N. makePiece takes an
// empty path as "make nothing", so a kind without an entry ends quietly.
template <size_t N>
std::string pick(const std::array<Path, N>& table, int index1) {
    if (index1 < 1 || index1 > static_cast<int>(N)) return {};
    return std::string(table[static_cast<size_t>(index1 - 1)]());
}

// The clip name doubles as the test for special kinds: isSpecialKind and InstantiateBoosterItem
// both rely on nullptr for the rest. A new special kind therefore needs a case here as well as a
// template in itemTemplatePath, or the factory will not make it.
const char* birthClip(ITEM_TYPE t) {
    switch (t) {
    case ITEM_TYPE::ITEM_COLORCONE: return "colorcone_birth";
    case ITEM_TYPE::ITEM_BOMB: return "bomb_birth";
    case ITEM_TYPE::ITEM_MINIBOMB: return "mini_bomb_birth";
    case ITEM_TYPE::ITEM_BIGBOMB: return "big_bomb_birth";
    case ITEM_TYPE::ITEM_MEDBOMB: return "tnt_birth";
    case ITEM_TYPE::ITEM_COLORHUNTER1: return "colorhunter1_birth";
    case ITEM_TYPE::ITEM_COLORHUNTER2: return "colorhunter2_birth";
    case ITEM_TYPE::ITEM_COLORHUNTER3: return "colorhunter3_birth";
    case ITEM_TYPE::ITEM_COLORHUNTER4: return "colorhunter4_birth";
    case ITEM_TYPE::ITEM_COLORHUNTER5: return "colorhunter5_birth";
    case ITEM_TYPE::ITEM_COLORHUNTER6: return "colorhunter6_birth";
    case ITEM_TYPE::ITEM_CROSS: return "xcross_birth";
    case ITEM_TYPE::ITEM_COLUMN: return "col_birth";
    case ITEM_TYPE::ITEM_ROW: return "row_birth";
    case ITEM_TYPE::ITEM_ROTOR: return "rotorbirth";
    default: return nullptr;
    }
}

bool isSpecialKind(ITEM_TYPE t) { return birthClip(t) != nullptr; }

// Works on the enum's numbers, so renumbering ITEM_TYPE breaks it. The ranges have gaps: 24 is
// plain and 25 is not, 49 is plain and 50 is not.
bool isPlainKind(ITEM_TYPE t) {
    const int v = toInt(t);
    return (v >= 18 && v <= 24) || (v >= 28 && v <= 33) || (v >= 41 && v <= 49) || (v >= 51 && v <= 56) ||
           (v >= 71 && v <= 90);
}

}  // namespace

std::string itemTemplatePath(ITEM_TYPE type) {
    static constexpr std::array<Path, 6> cookies = {&Manager::Item1, &Manager::Item2, &Manager::Item3,
                                                    &Manager::Item4, &Manager::Item5, &Manager::Item6};
    static constexpr std::array<Path, 6> rockets = {&Manager::Rocket1, &Manager::Rocket2, &Manager::Rocket3,
                                                    &Manager::Rocket4, &Manager::Rocket5, &Manager::Rocket6};
    static constexpr std::array<Path, 3> badMines = {&Manager::BADToyMine1, &Manager::BADToyMine2,
                                                     &Manager::BADToyMine3};
    static constexpr std::array<Path, 6> hunters = {&Manager::ColorHunter1, &Manager::ColorHunter2,
                                                    &Manager::ColorHunter3, &Manager::ColorHunter4,
                                                    &Manager::ColorHunter5, &Manager::ColorHunter6};
    static constexpr std::array<Path, 20> toys = {
        &Manager::Collectible1,  &Manager::Collectible2,  &Manager::Collectible3,  &Manager::Collectible4,
        &Manager::Collectible5,  &Manager::Collectible6,  &Manager::Collectible7,  &Manager::Collectible8,
        &Manager::Collectible9,  &Manager::Collectible10, &Manager::Collectible11, &Manager::Collectible12,
        &Manager::Collectible13, &Manager::Collectible14, &Manager::Collectible15, &Manager::Collectible16,
        &Manager::Collectible17, &Manager::Collectible18, &Manager::Collectible19, &Manager::Collectible20};

    // Each offset below is one less than the first number of its family, which turns the kind into
    // a one-based index. For example 18 - 17 = 1 gives Item1, 33 - 27 = 6 gives Rocket6 and 90 -
    // 70 = 20 gives Collectible20. These offsets and the ranges in isPlainKind have to change
    // together.
    const int v = toInt(type);
    if (isColoredPieceType(type)) return pick(cookies, v - 17);
    if (type == ITEM_TYPE::BREAKABLE) return breakablePath();
    if (isRocketToyType(type)) return pick(rockets, v - 27);
    if (isToyMineType(type)) return toyMinePath(v - 40);
    if (isBadToyMineType(type)) return pick(badMines, v - 46);
    if (isLegoBoxType(type)) return legoBoxPath(v - 50);
    if (isCollectibleType(type)) return pick(toys, v - 70);
    if (isColorHunterType(type)) return pick(hunters, v - 7);
    switch (type) {
    case ITEM_TYPE::ITEM_COLORCONE: return std::string(Manager::ItemColorCone());
    case ITEM_TYPE::ITEM_BOMB: return std::string(Manager::Item1Bomb());
    case ITEM_TYPE::ITEM_MINIBOMB: return std::string(Manager::Item1MiniBomb());
    case ITEM_TYPE::ITEM_BIGBOMB: return std::string(Manager::BigBomb());
    case ITEM_TYPE::ITEM_MEDBOMB: return std::string(Manager::MedBomb());
    case ITEM_TYPE::ITEM_CROSS: return std::string(Manager::Item1Cross());
    case ITEM_TYPE::ITEM_COLUMN: return std::string(Manager::Item1Column());
    case ITEM_TYPE::ITEM_ROW: return std::string(Manager::Item1Row());
    case ITEM_TYPE::ITEM_ROTOR: return std::string(Manager::ItemRotor());
    default: return {};
    }
}

// ---- neighbours ---------------------------------------------------------------------

namespace {
// `di` counts rows and `dj` columns, so di = -1 is one row up. Without a board there is no
// neighbour in any direction, which also ends the upward walks of the refill code.
Node* neighbour(const Node& n, int di, int dj) {
    const itemGrid* g = n.grid.get();
    return g != nullptr ? g->GetNode(n.i + di, n.j + dj) : nullptr;
}
}  // namespace

Node* Node::LeftNeighbor() const { return neighbour(*this, 0, -1); }
Node* Node::RightNeighbor() const { return neighbour(*this, 0, 1); }
Node* Node::TopNeighbor() const { return neighbour(*this, -1, 0); }
Node* Node::BottomNeighbor() const { return neighbour(*this, 1, 0); }
Node* Node::TopLeftNeighbor() const { return neighbour(*this, -1, -1); }
Node* Node::TopRightNeighbor() const { return neighbour(*this, -1, 1); }
Node* Node::BottomLeftNeighbor() const { return neighbour(*this, 1, -1); }
Node* Node::BottomRightNeighbor() const { return neighbour(*this, 1, 1); }

// The match search uses this number to take each cell once, so cells of one board need different
// numbers. Without a board it is 0.
int Node::OrderOnBoard() const {
    const itemGrid* g = grid.get();
    return g != nullptr ? g->NodeOrder(i, j) : 0;
}

bool Node::CanStoreItem() const { return Tile::TileNode(this); }

bool Node::CanGoThrough() const {
    // A cell with no tile counts as closed, the same as one with floor NONE.
    const Tile* floor = tile.get();
    return floor != nullptr && floor->type != TILE_TYPE::NONE;
}

platform::Vec3 Node::position() const {
    itemGrid* g = grid.get();
    return g != nullptr ? g->NodeLocalPosition(i, j) : platform::Vec3{0, 0, 0};
}

// ---- refill ---------------------------------------------------------------------------

namespace {
// An empty cell is not fixed, so it does not block the column in CanGenerateNewItem.
bool holdsFixedPiece(const Node& n) {
    const Item* p = n.item.get();
    return p != nullptr && !p->Movable();
}
// Accepts nullptr so that a neighbour can be passed in directly at the edge of the board.
bool emptyPassable(const Node* n) { return n != nullptr && n->item.get() == nullptr && n->CanGoThrough(); }
}  // namespace

bool Node::CanGenerateNewItem() const {
    if (!CanStoreItem()) return false;
    // Climbs to the top edge of the board. Movable pieces on the way do not block, and in the top
    // row the loop does not run at all, so there the floor alone decides. The cell's own item is
    // not looked at.
    for (const Node* up = TopNeighbor(); up != nullptr; up = up->TopNeighbor())
        if (!up->CanGoThrough() || holdsFixedPiece(*up)) return false;
    return true;
}

// Searches upward for a piece that can slide in diagonally. A piece standing straight above is not
// reported as a source; an empty cell there only hands on what it finds itself. With (2,2) empty,
// (1,2) filled and a movable piece in (1,1), cell (3,2) asks (2,2), which answers (1,1). Each call
// goes one row up, so the recursion ends at the top row at the latest.
Node* Node::GetSourceNode() const {
    // Straight up first: an empty passable cell above passes on its own source.
    if (Node* up = TopNeighbor(); emptyPassable(up))
        if (Node* s = up->GetSourceNode()) return s;
    // Left comes before right, so the left side wins when both could supply a piece. GetMovePath
    // repeats this order.
    for (Node* diag : {TopLeftNeighbor(), TopRightNeighbor()}) {
        if (diag == nullptr) continue;
        if (emptyPassable(diag)) {
            // An empty diagonal cell without a source does not end the search; the loop goes on to
            // the other side.
            if (Node* s = diag->GetSourceNode()) return s;
        } else if (const Item* p = diag->item.get(); p != nullptr && p->Movable()) {
            return diag;
        }
    }
    return nullptr;
}

// Follows the same branches as GetSourceNode, collecting the position of each empty cell passed.
// The list runs from the destination towards the source, opposite to the way the piece travels.
// For source (1,1) and target (3,2) by way of (2,2) it holds (3,2), then (2,2). Without a source
// it holds just this cell's position.
std::vector<platform::Vec3> Node::GetMovePath() const {
    std::vector<platform::Vec3> path{position()};
    // Being empty is not enough to enter the cell above: it must also have a source, otherwise the
    // path would run up a dead end while the piece comes from a diagonal.
    if (Node* up = TopNeighbor(); emptyPassable(up) && up->GetSourceNode() != nullptr) {
        const auto rest = up->GetMovePath();
        path.insert(path.end(), rest.begin(), rest.end());
        return path;
    }
    for (Node* diag : {TopLeftNeighbor(), TopRightNeighbor()}) {
        if (diag == nullptr) continue;
        if (emptyPassable(diag) && diag->GetSourceNode() != nullptr) {
            const auto rest = diag->GetMovePath();
            path.insert(path.end(), rest.begin(), rest.end());
            return path;
        }
        // The source is directly diagonal, so the path stops here and leaves the source's own
        // position out.
        if (const Item* p = diag->item.get(); p != nullptr && p->Movable()) return path;
    }
    return path;
}

// ---- the cell factory --------------------------------------------------------------------

void Node::GenerateItem(ITEM_TYPE type) {
    const StageLoader* level = StageLoader::Get();
    // Stands in when no level is loaded, so the random draws below have a model to ask. It is
    // static, so the reference stays valid.
    static const LevelModel noLevel;
    const LevelModel& model = level != nullptr ? static_cast<const LevelModel&>(*level) : noLevel;

    switch (type) {
    // The drawn kind passes through InstantiateItem and its plain-kind check, so a draw outside
    // the plain kinds makes nothing.
    case ITEM_TYPE::ITEM_RAMDOM: InstantiateItem(model.RandomItems()); return;
    case ITEM_TYPE::ROCKET_RANDOM:
        // A draw that is not a colour makes nothing and leaves the cell unchanged.
        if (const int c = model.RandomColor(); isColor(c)) InstantiateItem(rocketToyType(c));
        return;
    case ITEM_TYPE::ROCK_CANDY_RANDOM:
        if (const int c = model.RandomColor(); isColor(c)) InstantiateItem(legoBoxType(c));
        return;
    default: break;
    }
    if (isSpecialKind(type)) {
        // StartGenerateItem works on whatever `item` holds. Without this check a failed creation
        // would replay the pop-in on a piece already in the cell.
        if (InstantiateBoosterItem(type) != nullptr) StartGenerateItem();
    } else if (isPlainKind(type)) {
        InstantiateItem(type);
    }
}

namespace {

// Common end of both factory routes. All failures return before the links are set, so the cell
// keeps its former `item`. On success that reference is overwritten, and a piece it named before
// is not destroyed here.
Item* makePiece(Node& cell, ITEM_TYPE type, const std::string& path) {
    if (path.empty()) return nullptr;
    platform::GameObject* obj = platform::world().instantiate(path, &cell.gameObject());
    if (obj == nullptr) return nullptr;
    Item* piece = obj->getComponent<Item>();
    if (piece == nullptr) {
        platform::logError("GenerateItem: the template \"" + path + "\" has no Item; nothing was made");
        // The instance already hangs under the cell's object, so it has to be removed or it would
        // stay there without a piece.
        platform::world().destroy(obj);
        return nullptr;
    }
    obj->setName("Item");
    if (itemGrid* g = cell.grid.get()) obj->transform().setLocalPosition(g->NodeLocalPosition(cell.i, cell.j));
    // The back link is needed as much as cell.item below: the match search skips a piece whose
    // `node` is not the cell it was found in.
    piece->node = &cell;
    piece->board = cell.grid;
    piece->type = type;
    piece->color = factoryColor(type);
    // Set for colour hunters; other kinds get 0.
    piece->destroycolor = isColorHunterType(type) ? colorOfType(type) : 0;
    cell.item = piece;
    return piece;
}

}  // namespace

Item* Node::InstantiateItem(ITEM_TYPE type) {
    // Special kinds have template paths too, so this check is what keeps them from being made here
    // without their birth clip.
    if (!isPlainKind(type)) return nullptr;
    return makePiece(*this, type, itemTemplatePath(type));
}

Item* Node::InstantiateBoosterItem(ITEM_TYPE type) {
    // Looked up before anything is created, so a kind without a clip leaves no object behind.
    const char* clip = birthClip(type);
    if (clip == nullptr) return nullptr;
    Item* piece = makePiece(*this, type, itemTemplatePath(type));
    // The animator is optional: a template without one still gives a working piece, just with no
    // clip.
    if (piece != nullptr)
        if (auto* animator = piece->gameObject().getComponent<platform::Animator>()) animator->play(clip);
    return piece;
}

void Node::StartGenerateItem() {
    Item* piece = item.get();
    if (piece == nullptr) return;
    piece->setSorting(6, "Effect");
    // The scale has to be set before the tween starts, since the piece shrinks from three times
    // its size down to 1. The easeInOutBack curve overshoots at both ends, which gives the bounce.
    piece->transform().setLocalScale({3, 3, 3});
    platform::tweens().scaleTo(&piece->gameObject(), {1, 1, 0}, 0.6f).ease("easeInOutBack");
    piece->setSorting(3);
}

// ---- waffles and cages ----------------------------------------------------------------------

void Node::WaffleExplode() {
    Waffle* w = waffle.get();
    const Item* piece = item.get();
    if (w == nullptr || piece == nullptr) return;
    const ITEM_TYPE t = piece->type;
    // Whether the waffle is hit depends on the piece above it: with a piece outside this list, or
    // with an empty cell, the waffle stays as it is.
    const bool hits = piece->IsCookie() || Item::IsBreaker(t) || t == ITEM_TYPE::ITEM_COLORCONE ||
                      t == ITEM_TYPE::ITEM_BIGBOMB || t == ITEM_TYPE::ITEM_MEDBOMB || isColorHunterType(t);
    // The numeric value of the waffle type is its layer count. The range check on the next line
    // also keeps the later cast to WAFFLE_TYPE and the skin lookup at 1 or 2.
    const int layers = static_cast<int>(w->type);
    if (!hits || layers < 1 || layers > 3) return;

    AudioManager::Play(&AudioManager::WaffleExplodeAudio);
    itemGrid* g = grid.get();
    // Reported for each layer, not just the last, and before the destroy below while `w` still
    // points at a live waffle.
    if (g != nullptr) g->CollectWaffle(w);
    // Last layer: the board flag is raised, the object goes and the reference is cleared, so a
    // further call returns at the null check.
    if (layers == 1) {
        if (g != nullptr) g->WaffleDestroyed = true;
        platform::world().destroy(&w->gameObject());
        waffle = platform::ComponentRef<Waffle>();
        return;
    }
    // The object is kept and only changes its look. A waffle of 3 layers takes the sprite of the
    // Waffle2 family in the current skin and its type becomes 2.
    item_detail::copyTemplateSprite(waffleSkinPath(layers - 1), &w->gameObject());
    w->type = static_cast<WAFFLE_TYPE>(layers - 1);
    if (auto* animator = w->gameObject().getComponent<platform::Animator>()) animator->play("waffle");
}

void Node::CageExplode() {
    Cage* c = cage.get();
    if (c == nullptr) return;
    Item* piece = item.get();
    // The colour effect needs a coloured piece; a cage around another kind, or around nothing,
    // still breaks but without it.
    if (piece != nullptr && piece->IsCookie())
        item_detail::spawnPooledEffect(item_detail::colorEffectPath(piece->color), piece->transform().position());
    // Comes before the layer change below, so CollectCage is handed the cage with the type it had
    // when it was hit.
    if (itemGrid* g = grid.get()) {
        g->CollectCage(c);
        // A level cage always goes; a bad friend's cage loses a layer or goes.
        if (c->type == LOCK_TYPE::LOCK_1) g->CageDestroyed = true;
        else g->BadCageDestroyed = true;
    }
    AudioManager::Play(&AudioManager::CageExplodeAudio);

    // `Badtype` counts only for cages that are not LOCK_1. A BADLOCK_2 cage becomes BADLOCK_1 and
    // keeps its object, so it takes a second call to reach the branch that destroys it.
    if (c->type != LOCK_TYPE::LOCK_1 && c->Badtype == BADLOCK_TYPE::BADLOCK_2) {
        item_detail::copyTemplateSprite(Manager::BADLock1(), &c->gameObject());
        c->Badtype = BADLOCK_TYPE::BADLOCK_1;
        if (auto* animator = c->gameObject().getComponent<platform::Animator>()) animator->play("waffle");
        AudioManager::Play(&AudioManager::LeafCrushAudio);
    } else {
        if (c->type != LOCK_TYPE::LOCK_1) AudioManager::Play(&AudioManager::LeafCrushAudio);
        platform::world().destroy(&c->gameObject());
        cage = platform::ComponentRef<Cage>();
    }
    // The hit is used up by the cage and the piece stays in the cell. The routine runs on the
    // piece, so with no piece there is nothing to start.
    if (piece != nullptr) piece->startRoutine(piece->ResetDestroying(), "ResetDestroying");
}

// Reads the template object itself and creates no instance.
std::string templateSprite(std::string_view path) {
    if (path.empty()) return {};
    platform::GameObject* t = platform::world().templateObject(path);
    if (t == nullptr) return {};
    const platform::SpriteRenderer* r = t->getComponent<platform::SpriteRenderer>();
    // Children are searched only when the template has no renderer of its own. An own renderer
    // with an empty sprite does not lead to the child renderers but straight to the image lookup
    // below.
    if (r == nullptr) r = t->getComponentInChildren<platform::SpriteRenderer>(true);
    if (r != nullptr && !r->sprite.empty()) return r->sprite;
    const platform::Image* image = t->getComponentInChildren<platform::Image>(true);
    return image != nullptr ? image->sprite : std::string();
}

// Hands the registry the cell's links, its position and the two explode methods under the given
// names. The names are separate strings, so renaming a C++ member does not change them.
void registerNode() {
    platform::registry()
        .add<Node>("Node")
        .field("grid", &Node::grid)
        .field("tile", &Node::tile)
        .field("item", &Node::item)
        .field("waffle", &Node::waffle)
        .field("cage", &Node::cage)
        .field("i", &Node::i)
        .field("j", &Node::j)
        .method("WaffleExplode", &Node::WaffleExplode)
        .method("CageExplode", &Node::CageExplode);
}

}  // namespace tussle
