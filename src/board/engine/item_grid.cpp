/*
 * Answers where cells stand, which pieces lie in a block, line or diagonal, and which goal a piece
 * counts for, and sends off the friend charge. The board's size comes from the stage loader, while
 * nodes holds the cells row by row; GetNode() joins the two and turns away positions off the
 * board. Several of the piece lists keep a null for an empty cell, so their users must test each
 * entry.
 */
#include "board/engine/item_grid.hpp"

#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/ui_top.hpp"
#include "friends/ai.hpp"
#include "friends/friend.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "shell/game_data.hpp"

namespace tussle {

itemGrid* itemGrid::instance = nullptr;

void itemGrid::awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        // The first grid stays the instance; a later one removes its own object.
        platform::world().destroy(&gameObject());
    }
}

void itemGrid::onDestroy() {
    if (instance == this) instance = nullptr;
}

// The slot is a reference to the stored counter. Each call adds one to WinQuestAmount whatever the
// value, so going from 0 to 5 in one call counts once.
void itemGrid::setQuest(int& slot, int value) {
    slot = value;
    if (GameData::instance != nullptr) ++GameData::instance->WinQuestAmount;
}

// Colours outside 1 to 6 count for nothing.
void itemGrid::AddCollectCube(int color) {
    switch (color) {
    case 1: Q_collectCubes_1(Q_collectCubes_1() + 1); break;
    case 2: Q_collectCubes_2(Q_collectCubes_2() + 1); break;
    case 3: Q_collectCubes_3(Q_collectCubes_3() + 1); break;
    case 4: Q_collectCubes_4(Q_collectCubes_4() + 1); break;
    case 5: Q_collectCubes_5(Q_collectCubes_5() + 1); break;
    case 6: Q_collectCubes_6(Q_collectCubes_6() + 1); break;
    default: break;
    }
}

// ---- geometry -----------------------------------------------------------------------------

int itemGrid::ColumnCount() const {
    // Without a level both sizes are 0, so GetNode() finds no cell and loops over rows or columns
    // do not run.
    const StageLoader* level = StageLoader::Get();
    return level != nullptr ? level->column : 0;
}

int itemGrid::RowCount() const {
    const StageLoader* level = StageLoader::Get();
    return level != nullptr ? level->row : 0;
}

// The centre of the top left cell, chosen so that the columns centre on x = 0 and the rows on y =
// -1. With 9 columns, 9 rows and a cell size of 1 it is (-4, 3), and the last cell lies at (4,
// -5).
platform::Vec3 itemGrid::CalculateFirstNodePosition() const {
    const float c = NodeSize();
    return {-(ColumnCount() - 1) * c * 0.5f, (RowCount() - 1) * c * 0.5f - 1.0f, 0};
}

platform::Vec3 itemGrid::NodeLocalPosition(int i, int j) {
    // Worked out on first use and then kept; all zeros means not set yet. A value already in the
    // field is used as it is, so a change of board size does not move the origin by itself.
    if (firstNodePosition == platform::Vec3{0, 0, 0}) firstNodePosition = CalculateFirstNodePosition();
    const float c = NodeSize();
    // Rows count downwards, so y falls as i grows: from (-4, 3) with size 1, cell (2, 3) lies at
    // (-1, 1).
    return {firstNodePosition.x + c * j, firstNodePosition.y - c * i, 0};
}

Node* itemGrid::GetNode(int row, int column) const {
    const int columns = ColumnCount();
    // The column needs its own test: on a board 9 wide, column 9 of row 2 would otherwise give
    // index 27, the first cell of row 3.
    if (row < 0 || column < 0 || row >= RowCount() || column >= columns) return nullptr;
    const size_t index = static_cast<size_t>(column + row * columns);
    // Covers a nodes list shorter than the level's rows and columns ask for.
    return index < nodes.size() ? nodes[index].get() : nullptr;
}

// ---- piece lists -------------------------------------------------------------------------------

Item* itemGrid::itemAt(int row, int column) const {
    // Null means either no cell or an empty one. The list methods that must tell these apart ask
    // GetNode() first.
    const Node* n = GetNode(row, column);
    return n != nullptr ? n->item.get() : nullptr;
}

// Keeps one entry per node, null where there is no piece, so an index here is also the index in
// nodes.
std::vector<Item*> itemGrid::GetListItems() const {
    std::vector<Item*> out;
    out.reserve(nodes.size());
    for (const auto& n : nodes) out.push_back(n ? n->item.get() : nullptr);
    return out;
}

std::vector<Item*> itemGrid::GetListItemsNotReserved() const {
    std::vector<Item*> out;
    for (Item* p : GetListItems())
        if (p != nullptr && !p->reserved) out.push_back(p);
    return out;
}

// The bounds are offsets from the node, both ends included, with negative ones up and to the left.
// Cells off the board are left out, but empty cells stay as null: a block of -1 to 1 around the
// top left corner gives 4 entries, not 9.
std::vector<Item*> itemGrid::itemsInBlock(const Node* node, int top, int bottom, int left, int right) const {
    std::vector<Item*> out;
    if (node == nullptr) return out;
    for (int r = node->i + top; r <= node->i + bottom; ++r)
        for (int c = node->j + left; c <= node->j + right; ++c)
            if (GetNode(r, c) != nullptr) out.push_back(itemAt(r, c));
    return out;
}

// The blocks are 3, 4, 5, 6 and 7 cells wide, in this order. Those of 4 and 6 reach one cell
// further up and left than down and right, and the one of 7 reaches two further, so the node is
// not at their centre.
std::vector<Item*> itemGrid::ItemAround(const Node* node) const { return itemsInBlock(node, -1, 1, -1, 1); }
std::vector<Item*> itemGrid::ItemAroundMed(const Node* node) const { return itemsInBlock(node, -2, 1, -2, 1); }
std::vector<Item*> itemGrid::ItemAroundBig(const Node* node) const { return itemsInBlock(node, -2, 2, -2, 2); }
std::vector<Item*> itemGrid::ItemAroundGiant(const Node* node) const { return itemsInBlock(node, -3, 2, -3, 2); }
std::vector<Item*> itemGrid::ItemAroundMegaGiant(const Node* node) const { return itemsInBlock(node, -4, 2, -4, 2); }

std::vector<Item*> itemGrid::ItemAroundMini(const Node* node) const {
    std::vector<Item*> out;
    if (node == nullptr) return out;
    // The node's own cell, then above, below, left and right; no diagonals.
    static constexpr int steps[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : steps)
        if (GetNode(node->i + s[0], node->j + s[1]) != nullptr) out.push_back(itemAt(node->i + s[0], node->j + s[1]));
    return out;
}

std::vector<Item*> itemGrid::RowItems(int row) const {
    std::vector<Item*> out;
    for (int c = 0; c < ColumnCount(); ++c)
        if (GetNode(row, c) != nullptr) out.push_back(itemAt(row, c));
    return out;
}

std::vector<Item*> itemGrid::ColumnItems(int column) const {
    std::vector<Item*> out;
    for (int r = 0; r < RowCount(); ++r)
        if (GetNode(r, column) != nullptr) out.push_back(itemAt(r, column));
    return out;
}

std::vector<Item*> itemGrid::XCrossItems(const Node* node) const {
    std::vector<Item*> out;
    if (node == nullptr) return out;
    // Row by row from the top, the left diagonal cell before the right one;
    // only cells that hold a piece.
    const auto add = [&](int r, int c) {
        if (GetNode(r, c) == nullptr) return;
        if (Item* p = itemAt(r, c)) out.push_back(p);
    };
    for (int r = 0; r < RowCount(); ++r) {
        // The distance in rows is also the distance in columns on a diagonal. For a node at (4,
        // 4), row 1 gives d = 3 and so columns 1 and 7.
        const int d = r < node->i ? node->i - r : r - node->i;
        add(r, node->j - d);
        // In the node's own row both diagonals meet, and a second add would list its piece twice.
        if (d != 0) add(r, node->j + d);
    }
    return out;
}

// The four methods from here on each take one arm of a cross, without the given cell, and list it
// from the board's edge inwards. This one is the arm above, from the top row down.
std::vector<Item*> itemGrid::XColumnItems(int column, int row) const {
    std::vector<Item*> out;
    for (int r = 0; r < row && r < RowCount(); ++r)
        if (GetNode(r, column) != nullptr) out.push_back(itemAt(r, column));
    return out;
}

std::vector<Item*> itemGrid::XColumnDownItems(int column, int row) const {
    std::vector<Item*> out;
    // Starts at the bottom row and moves up. The test against 0 keeps the loop on the board even
    // for a negative row.
    for (int r = RowCount() - 1; r > row && r >= 0; --r)
        if (GetNode(r, column) != nullptr) out.push_back(itemAt(r, column));
    return out;
}

std::vector<Item*> itemGrid::XRowItems(int row, int column) const {
    std::vector<Item*> out;
    for (int c = 0; c < column && c < ColumnCount(); ++c)
        if (GetNode(row, c) != nullptr) out.push_back(itemAt(row, c));
    return out;
}

std::vector<Item*> itemGrid::XRowRightItems(int row, int column) const {
    std::vector<Item*> out;
    // Starts at the last column and moves left, stopping before the given one.
    for (int c = ColumnCount() - 1; c > column && c >= 0; --c)
        if (GetNode(row, c) != nullptr) out.push_back(itemAt(row, c));
    return out;
}

// ---- goals, friend charge, neighbour hits ---------------------------------------------------------

int& itemGrid::slotLeft(int slot) {
    switch (slot) {
    case 1: return target1Left;
    case 2: return target2Left;
    case 3: return target3Left;
    default: return target4Left;
    }
}

// Returns the first goal, 1 to 4, that matches and still has something left, or 0. The colour
// matters only for ITEM goals. If goals 1 and 3 both match with 0 and 5 left, the answer is 3.
// SCORE and BAD_FRIEND goals give 0 even when the level has them.
int itemGrid::openSlot(TARGET_TYPE type, int color) const {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr || type == TARGET_TYPE::NONE || type == TARGET_TYPE::SCORE || type == TARGET_TYPE::BAD_FRIEND)
        return 0;
    const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
    const int colors[4] = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    for (int s = 0; s < 4; ++s)
        if (types[s] == type && (type != TARGET_TYPE::ITEM || colors[s] == color) && left[s] > 0) return s + 1;
    return 0;
}

void itemGrid::CollectItem(Item* item) { collectPiece(item); }

// Only a cookie in the level's friend colour charges the friend; anything else leaves without a
// ghost.
void itemGrid::CollectItemFriend(Item* item) {
    const StageLoader* level = StageLoader::Get();
    if (item == nullptr || level == nullptr || !item->IsCookie() || item->color != level->FriendBlockColorNumber)
        return;
    // The charge ghost: the piece's look flies to the friend-colour block and
    // the charge rises when it lands.
    platform::GameObject* ghost = platform::world().createObject("Flying Cookie");
    ghost->transform().setPosition(item->transform().position());
    auto* r = ghost->addComponent<platform::SpriteRenderer>();
    r->sortingLayerName = "UI";
    r->sortingOrder = 100;
    // Only the sprite is taken over, so the ghost does not need the piece once it is made.
    if (const platform::SpriteRenderer* look = item->renderer()) r->sprite = look->sprite;
    // The routine gets a reference object rather than a bare pointer, since it can run on after
    // this call has returned.
    startRoutine(CollectItemAnim(platform::ObjectRef(ghost), 5, 1.0f, std::string()), "CollectItemAnim");
}

void itemGrid::DestroyNeighborItems(Item* item) { destroyNeighbours(item); }

void itemGrid::BalanceBoard() {
    // The request is counted even when no live AI is there to do the balancing.
    ++balanceRequests_;
    if (AI* ai = AI::instance; ai != nullptr && ai->AILive) ai->Balance();
}

// ---- registration ------------------------------------------------------------------------------------

void registerItemGrid() {
    // Coroutines are registered through routine() and plain calls through method(), so a method
    // that becomes a coroutine has to change its entry here too.
    platform::registry()
        .add<itemGrid>("itemGrid")
        .field("nodes", &itemGrid::nodes)
        .field("state", &itemGrid::state)
        .field("GameOver", &itemGrid::GameOver)
        .field("UITop", &itemGrid::UITop)
        .field("Friend", &itemGrid::Friend)
        .field("DiffuseLayer", &itemGrid::DiffuseLayer)
        .field("firstNodePosition", &itemGrid::firstNodePosition)
        .field("SkipPreWin", &itemGrid::SkipPreWin)
        .field("BadFriendCage", &itemGrid::BadFriendCage)
        .field("BadFriendCageBack", &itemGrid::BadFriendCageBack)
        .field("CallResetBoardTime", &itemGrid::CallResetBoardTime)
        .field("RewardBoosterNum", &itemGrid::RewardBoosterNum)
        .field("growItemPeriod", &itemGrid::growItemPeriod)
        .method("BalanceBoard", &itemGrid::BalanceBoard)
        .method("FindMatches", &itemGrid::FindMatches)
        .method("Drop", &itemGrid::Drop)
        .method("ResetSize", &itemGrid::ResetSize)
        .method("PositionReset", &itemGrid::PositionReset)
        .method("TargetPopup", &itemGrid::TargetPopup)
        .method("ShakeBox", &itemGrid::ShakeBox)
        .method("ChangeDirection", &itemGrid::ChangeDirection)
        .routine("DestroyMatches", &itemGrid::DestroyMatches)
        .routine("StartTargetPopup", &itemGrid::StartTargetPopup)
        .routine("ResetBoard", &itemGrid::ResetBoard)
        .routine("StartChangeDirection", &itemGrid::StartChangeDirection);
}

}  // namespace tussle
