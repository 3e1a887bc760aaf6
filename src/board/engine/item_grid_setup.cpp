// Level start: the board copies moves and goals from the level model, builds
// the grid layer by layer and runs the intro up to the first tap.
#include <array>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/tile.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/new_life.hpp"
#include "friends/ai.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "services/background_music.hpp"
#include "services/notifications_setup.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

// Runs a board step by its registered name. A plain method is preferred and called at once;
// otherwise a routine of that name is started, and a start that returns 0 counts as failure.
// Nothing is logged for a name without a binding, so a caller that drops the result simply passes
// over that step.
bool itemGrid::callBound(std::string_view method) {
    const platform::TypeInfo* info = platform::registry().find("itemGrid");
    if (info == nullptr) return false;
    if (info->method(method) != nullptr) return platform::callMethod(*this, method);
    if (info->routine(method) != nullptr) return startRoutine(method) != 0;
    return false;
}

// Looks at the goal types only, not at what is left: a goal counted down to 0 is still found.
// GenerateGingerbread therefore adds up the open amounts itself after asking. With no level loaded
// the answer is false for any type.
bool itemGrid::HasGoal(TARGET_TYPE type) const {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return false;
    return level->target1Type == type || level->target2Type == type || level->target3Type == type ||
           level->target4Type == type;
}

// Tells whether a slot's counter takes part in deciding the level. ReadyBoard and IsLevelCompleted
// both rely on it, so a number left in a NONE or SCORE slot does not hold the level open.
bool itemGrid::GoalCounts(int slot) const {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return false;
    const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
    // Slots count from 1 while the array starts at 0: slot 3 reads types[2]. Slots 0 and 5 must be
    // turned away before the lookup, or it would read outside the array.
    if (slot < 1 || slot > 4) return false;
    const TARGET_TYPE t = types[slot - 1];
    return t != TARGET_TYPE::NONE && t != TARGET_TYPE::SCORE;
}

// Rows count downwards, so this walks from row i towards the bottom and stops at the first cell
// with a piece, or where GetNode gives null. The zero vector for a column without pieces cannot be
// told from a piece that really sits at the origin.
platform::Vec3 itemGrid::ColumnFirstItemPosition(int i, int j) const {
    for (int r = i; GetNode(r, j) != nullptr; ++r)
        if (const Item* p = GetNode(r, j)->item.get()) return p->transform().position();
    return {0, 0, 0};
}

// ---- level start ---------------------------------------------------------------------------

// Starting a level has cost a life: remind the player when the lives are full again.
void itemGrid::ScheduleLivesReminder() {
    const Manager* m = Manager::instance;
    const NewLife* lives = NewLife::instance;
    // The setting falls back to 0, so no reminder is scheduled until 1 has been stored.
    if (m == nullptr || !m->LifeCall || platform::prefs().getInt("isNotifEnabled", 0) != 1) return;
    // Full lives need no reminder, and InitCheck keeps the call back until the notification
    // service is initialised.
    if (lives == nullptr || lives->lives() >= lives->maxLives || !InitCheck()) return;
    NotificationsSetup::NotificationLifeCall();
}

// The order is shared game state, counters, cells, then the intro. Managers and scene objects are
// tested for null one by one, so the board also starts in a scene that lacks them.
void itemGrid::start() {
    // A board whose cells were made by hand (tools, tests) keeps them.
    if (!nodes.empty()) return;
    Manager* m = Manager::instance;
    if (m != nullptr) {
        m->OnlySpeechBubble = false;
        m->autoPopup = 0;
    }
    if (AI* ai = AI::instance) ++ai->TotalPlayedLevel;
    if (platform::GameObject* skip = SkipPreWin.get()) skip->setActive(false);
    if (FriendsManager* fm = FriendsManager::instance) {
        fm->SelectedLobbyFriendNum = fm->SelectedFriendNum;
        fm->Stage = FriendsManager::STAGE_FRIEND::GAMEPLAY_LIST;
    }
    if (m != nullptr) {
        m->CurrentScene = CURRENT_SCENE::PLAY;
        m->pause = false;
        m->MenuToMap = false;
        ++m->PlayedLevel;
    }
    if (AdsManager* ads = AdsManager::instance) ads->ShowBanner();
    if (BackgroundMusic* music = BackgroundMusic::instance) music->GamePlayMusic();
    // ReadyBoard demands WAITING_USER_SWAP, so this state keeps taps out until the cells exist.
    state = GAME_STATE::PREPARING_LEVEL;
    if (platform::GameObject* c = BadFriendCage.get()) c->setActive(false);
    if (platform::GameObject* c = BadFriendCageBack.get()) c->setActive(false);
    AnalyticTrack();

    // With no level the method ends without cells and with the state still PREPARING_LEVEL. The
    // changes to the shared managers above have been made by then.
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) {
        platform::logError("Board: no level is loaded; the board stays empty");
        return;
    }
    // The board counts down its own copies, so the loaded level keeps its starting amounts. The
    // fifth counter is not read from the level; it starts at 1.
    moveLeft = level->moves;
    target1Left = level->target1Amount;
    target2Left = level->target2Amount;
    target3Left = level->target3Amount;
    target4Left = level->target4Amount;
    target5Left = 1;
    GenerateBoard();
    // StartTargetPopup replaces this with OPENING_POPUP as its first step and sets it again once
    // the popup has been closed.
    state = GAME_STATE::WAITING_USER_SWAP;
    startRoutine(StartTargetPopup(), "StartTargetPopup");
    ScheduleLivesReminder();
}

// Runs in start before the check for a level, so a start with no level loaded is reported under
// the number 0.
void itemGrid::AnalyticTrack() {
    const StageLoader* level = StageLoader::Get();
    const std::string number = std::to_string(level != nullptr ? level->Stage : 0);
    platform::analytics().levelStart(number);
    platform::analytics().trackEvent("LEVEL START", {{"Level Number ", number}}, platform::AttributionType::View);
}

bool itemGrid::InitCheck() const { return platform::notifications().isInitialised(); }

// ---- the grid ------------------------------------------------------------------------------

void itemGrid::GenerateBoard() {
    const int rows = RowCount();
    const int columns = ColumnCount();
    nodes.clear();
    firstNodePosition = {0, 0, 0};
    // Cells are stored row by row, and the layer methods use the position in this list as their
    // index into the level data. With 9 columns, row 2, column 3 is entry 2 * 9 + 3 = 21. Changing
    // the loop order would shift each layer against the board.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            platform::GameObject* obj = platform::world().instantiate(Manager::NodePrefab(), &gameObject());
            // A prefab that cannot be made, or one without a Node, is replaced by a bare object
            // with the component added, so the list has an entry for each cell and the indices
            // stay aligned.
            if (obj == nullptr) obj = platform::world().createObject("Node", &gameObject());
            Node* cell = obj->getComponent<Node>();
            if (cell == nullptr) cell = obj->addComponent<Node>();
            obj->setName("Node " + std::to_string(NodeOrder(i, j)));
            cell->grid = this;
            cell->i = i;
            cell->j = j;
            nodes.emplace_back(cell);
        }
    // The border pass works on cell->tile, so the tiles must be placed before it. Pieces come
    // before ResetSize, which sets their scale, colour and drawing order at the end.
    GenerateTileLayer();
    GenerateTileBorder();
    GeneratebreakableLayer();
    GenerateItemLayer();
    GenerateCageLayer();
    // Markers in the level data give no boxes unless one of the four goals asks for collectibles.
    if (HasGoal(TARGET_TYPE::COLLECTIBLE)) {
        GenerateCollectibleBoxByColumn();
        GenerateCollectibleBoxByNode();
    }
    ResetSize();
}

namespace {

// Layer data shorter than the board is allowed: cells past its end read as the zero value of the
// layer's type instead of reading outside the vector.
template <class Layer>
auto layerAt(const std::vector<Layer>& layer, size_t index) {
    return index < layer.size() ? layer[index] : Layer{};
}

// Makes the object as a child of the cell and sets its position in the cell's local space. Null
// means that nothing was made, and callers then leave the cell without that part.
platform::GameObject* placeAt(std::string_view path, Node& cell, const char* name, platform::Vec3 offset = {}) {
    platform::GameObject* obj = platform::world().instantiate(path, &cell.gameObject());
    if (obj == nullptr) return nullptr;
    obj->setName(name);
    obj->transform().setLocalPosition(cell.position() + offset);
    return obj;
}

}  // namespace

void itemGrid::GenerateTileLayer() {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return;
    for (size_t k = 0; k < nodes.size(); ++k) {
        Node* cell = nodes[k].get();
        if (cell == nullptr) continue;
        const int v = static_cast<int>(layerAt(level->tileLayerData, k));
        std::string_view path;
        // Values 0 and 1 share one prefab, while any value outside 0 to 3 leaves the cell with no
        // tile at all. Cells past the end of the data read as 0 and so still get a tile.
        if (v == 2) path = Manager::LightTilePrefab();
        else if (v == 3) path = Manager::DarkTilePrefab();
        else if (v == 0 || v == 1) path = Manager::NoneTilePrefab();
        else continue;
        platform::GameObject* obj = placeAt(path, *cell, "Tile");
        if (obj == nullptr) continue;
        Tile* floor = obj->getComponent<Tile>();
        if (floor == nullptr) floor = obj->addComponent<Tile>();
        // The level's own value is kept, so types 0 and 1 stay distinct although they look the
        // same. Tile and cell are then linked both ways.
        floor->type = static_cast<TILE_TYPE>(v);
        floor->node = cell;
        cell->tile = floor;
    }
}

// A pass of its own, so that the whole tile layer stands before the first SetBorder runs.
void itemGrid::GenerateTileBorder() {
    for (const auto& n : nodes)
        if (Node* cell = n.get())
            if (Tile* floor = cell->tile.get()) floor->SetBorder();
}

void itemGrid::GeneratebreakableLayer() {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return;
    using Path = std::string_view (*)();
    // The first index is the number of layers less one, the second the skin. Two layers with skin
    // 1 give skins[1][1], which is Waffle2a.
    static constexpr std::array<std::array<Path, 3>, 3> skins = {{
        {&Manager::Waffle1, &Manager::Waffle1a, &Manager::Waffle1b},
        {&Manager::Waffle2, &Manager::Waffle2a, &Manager::Waffle2b},
        {&Manager::Waffle3, &Manager::Waffle3a, &Manager::Waffle3b},
    }};
    // Chosen once, so the whole board shares a skin. The result is used as an index and must stay
    // within 0 to 2.
    const int skin = skinIndex(level->Stage, level->BubblesChangeLevels, 3);
    for (size_t k = 0; k < nodes.size(); ++k) {
        Node* cell = nodes[k].get();
        const int layers = static_cast<int>(layerAt(level->breakableLayerData, k));
        // Zero means no waffle. Values above 3 are skipped too, since they would index past the
        // skin table.
        if (cell == nullptr || layers < 1 || layers > 3) continue;
        platform::GameObject* obj =
            placeAt(skins[static_cast<size_t>(layers - 1)][static_cast<size_t>(skin)](), *cell, "Waffle");
        if (obj == nullptr) continue;
        Waffle* w = obj->getComponent<Waffle>();
        if (w == nullptr) w = obj->addComponent<Waffle>();
        w->type = static_cast<WAFFLE_TYPE>(layers);
        w->node = cell;
        cell->waffle = w;
    }
}

void itemGrid::GenerateItemLayer() {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return;
    for (size_t k = 0; k < nodes.size(); ++k) {
        Node* cell = nodes[k].get();
        // A cell that cannot hold a piece gets neither a piece nor a mask.
        if (cell == nullptr || !cell->CanStoreItem()) continue;
        cell->GenerateItem(layerAt(level->itemLayerData, k));
        placeAt(Manager::Mask(), *cell, "Mask");
    }
}

void itemGrid::GenerateCageLayer() {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return;
    for (size_t k = 0; k < nodes.size(); ++k) {
        Node* cell = nodes[k].get();
        // LOCK_1 is the one lock value that gets a cage here; other values leave the cell open.
        if (cell == nullptr || layerAt(level->lockLayerData, k) != LOCK_TYPE::LOCK_1) continue;
        platform::GameObject* obj = placeAt(Manager::Lock1(), *cell, "Lock");
        if (obj == nullptr) continue;
        Cage* c = obj->getComponent<Cage>();
        if (c == nullptr) c = obj->addComponent<Cage>();
        c->type = LOCK_TYPE::LOCK_1;
        c->node = cell;
        // The board's rules look for the cage through the cell: MoveGingerbread, for one, leaves a
        // toy in place while this is set.
        cell->cage = c;
    }
}

void itemGrid::GenerateCollectibleBoxByColumn() {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return;
    for (const int c : level->collectibleCollectColumnMarkers) {
        // The loader refuses columns off the board; a model filled in by code may still hold one.
        if (c < 0 || c >= ColumnCount()) {
            platform::logError("Board: collecting column " + std::to_string(c) + " lies outside the board; skipped");
            continue;
        }
        // A column collects at its bottom row, the same row onCollectCell tests. If that cell
        // cannot hold a piece, the column gets no box. The offset puts the box 0.76 units below
        // the cell's position.
        Node* cell = GetNode(RowCount() - 1, c);
        if (cell != nullptr && cell->CanStoreItem()) placeAt(Manager::CollectibleBox(), *cell, "Box", {0, -0.76f, 0});
    }
}

void itemGrid::GenerateCollectibleBoxByNode() {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr) return;
    // Markers are cell numbers from 0: on a 9 by 9 board 80 is the last valid one and 81 is
    // reported. This pass only logs; the loop below starts from the cells, so it needs no range
    // check.
    const int cells = RowCount() * ColumnCount();
    for (const int marked : level->collectibleCollectNodeMarkers)
        if (marked < 0 || marked >= cells)
            platform::logError("Board: collecting cell " + std::to_string(marked) + " lies outside the board; skipped");
    for (const auto& n : nodes) {
        Node* cell = n.get();
        if (cell == nullptr) continue;
        const int index = cell->OrderOnBoard();
        for (const int marked : level->collectibleCollectNodeMarkers)
            if (marked == index) {
                placeAt(Manager::CollectibleBox(), *cell, "Box", {0, -0.76f, 0});
                // Stops at the first match, so a cell listed twice still gets one box.
                break;
            }
    }
}

// Gives resting pieces their normal look again. The update loop calls it in each frame in which
// the board is ready and taps are not swallowed, so a scale or tint set elsewhere on such a piece
// does not last.
void itemGrid::ResetSize() {
    if (boosterdestroying) return;
    for (const auto& n : nodes) {
        const Node* cell = n.get();
        Item* p = cell != nullptr ? cell->item.get() : nullptr;
        if (p == nullptr || p->type == ITEM_TYPE::NONE) continue;
        // A piece that is leaving or popping in keeps the look its tween gives it.
        if (p->destroying || p->shrinkStarted()) continue;
        p->transform().setLocalScale({1, 1, 1});
        if (platform::SpriteRenderer* r = p->renderer()) r->color = platform::Color::white();
        // Upper rows draw in front of lower ones: row 0 gets 10 and row 8 gets 2.
        p->setSorting(10 - cell->i);
    }
}

// Restores the drawing order alone. Unlike ResetSize it also covers pieces that are leaving, and
// it leaves scale and colour as they are.
void itemGrid::PositionReset() {
    for (const auto& n : nodes)
        if (const Node* cell = n.get())
            if (Item* p = cell->item.get()) p->setSorting(10 - cell->i);
}

// ---- the intro -------------------------------------------------------------------------------

void itemGrid::TargetPopup() { startRoutine(StartTargetPopup(), "StartTargetPopup"); }

// Counted from the start, the popup opens at 0.2 s, is closed at 2.7 s, and the state returns to
// waiting at 2.9 s. The friend is called at 3.7 s and the bad friend at 4.1 s, so the board can
// become ready before they enter.
platform::Routine itemGrid::StartTargetPopup() {
    state = GAME_STATE::OPENING_POPUP;
    co_await platform::waitSeconds(0.2f);
    AudioManager::Play(&AudioManager::PopupTargetAudio);
    if (PopupManager* pm = PopupManager::instance) pm->OpenPopup(pm->Target, "", "", 0);
    co_await platform::waitSeconds(2.5f);
    // The popup is looked up again by its object name after the wait, because it may be gone by
    // then; in that case there is nothing to close.
    if (platform::GameObject* shown = platform::world().find("Target(Clone)"))
        if (Popup* popup = shown->getComponent<Popup>()) popup->Close();
    co_await platform::waitSeconds(0.2f);
    state = GAME_STATE::WAITING_USER_SWAP;
    callBound("StartCheckHint");
    co_await platform::waitSeconds(0.4f);
    // Level-start gifts and the booster party belong to the gift routines;
    // without them the intro only keeps its pace.
    co_await platform::waitSeconds(0.4f);
    // The friend and the bad friend enter.
    if (FriendsManager* fm = FriendsManager::instance) fm->StartCallFriend(nullptr, true);
    co_await platform::waitSeconds(0.4f);
    if (FriendsManager* fm = FriendsManager::instance) fm->CallBadFriend(nullptr);
    co_await platform::waitSeconds(0.5f);
    const bool pausedNow = Manager::instance != nullptr && Manager::instance->pause;
    if (!(ReadyFriend && ReadyBadFriend && !pausedNow)) co_await platform::nextFrame();
    callBound("ShowHelp");
    if (AI* ai = AI::instance) platform::callMethod(*ai, "StartBalance");
}

}  // namespace tussle
