#pragma once
// itemGrid: the board of the play scene, the shared record of a level.
//
// It holds the cells (`nodes`, row by row from the top, left to right), the
// board state, the goal counters, the score and the busy counters and flags
// with which running animations and routines hold the board. Pieces and
// routines read and write the public fields directly, on the main thread.
//
// This is the part of the board that pieces rely on: geometry, the area
// lists of the blasts, the goal and friend counting of a leaving piece, the
// neighbour hits of a blast and the rotor flight. Level set-up, the turn
// routine, refill, hints, boosters and tutorials build on it.
//
// Singleton: the first board becomes `instance` (a raw pointer, cleared in
// onDestroy() when it points to this object); a later one destroys its own
// object. The board belongs to the play scene and ends with it.
#include <string>
#include <vector>

#include "board/pieces/item_types.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class Node;
class Item;
class UITop;
class Friend;

enum class GAME_STATE : int {
    PREPARING_LEVEL = 0,
    WAITING_USER_SWAP = 1,
    PRE_WIN_AUTO_PLAYING = 2,
    OPENING_POPUP = 3,
    NO_MATCHES_REGENERATING = 4,
    DESTROYING_ITEMS = 5,
};

enum class FIND_DIRECTION : int { NONE = 0, ROW = 1, COLUMN = 2 };

enum class BOOSTER_TYPE : int {
    NONE = 0,
    SINGLE_BREAKER = 1,
    COLUMN_BREAKER = 2,
    ROW_BREAKER = 3,
    RAINBOW_BREAKER = 4,
    OVEN_BREAKER = 5,
    BEGIN_FIVE_MOVES = 6,
    BEGIN_RAINBOW_BREAKER = 7,
    BEGIN_BOMB_BREAKER = 8,
};

class itemGrid : public platform::Component {
public:
    static itemGrid* instance;

    // Rotor flight ids are 0 .. kRotorIds - 1; at most that many fly at once.
    static constexpr int kRotorIds = 200;

    // ---- cells and geometry
    std::vector<platform::ComponentRef<Node>> nodes;
    platform::Vec3 firstNodePosition{0, 0, 0};  // cache of cell (0, 0); recomputed while zero

    // ---- board state and turn bookkeeping
    GAME_STATE state = GAME_STATE::PREPARING_LEVEL;
    bool GameOver = false;
    int dropTime = 0;  // cascade multiplier of the score
    bool Destroyed = false;
    platform::ComponentRef<Item> touchedItem;
    platform::ComponentRef<Item> swappedItem;
    bool balanced = false;

    // ---- busy counters and flags
    int destroyingItems = 0;
    int droppingItems = 0;
    int flyingItems = 0;
    int flyingRotorItems = 0;
    bool rotorShooting = false;
    bool merging = false;
    bool huntering = false;
    bool lockSwap = false;
    bool shooting = false;
    bool boosterdestroying = false;

    // ---- goals, score and header
    int target1Left = 0;
    int target2Left = 0;
    int target3Left = 0;
    int target4Left = 0;
    int target5Left = 0;
    int score = 0;
    platform::ComponentRef<tussle::UITop> UITop;

    // ---- special pieces and boosters
    std::vector<platform::ComponentRef<Item>> changingList;
    std::vector<int> FlyingRotorList;
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;

    // ---- battle and scene objects
    platform::ComponentRef<tussle::Friend> Friend;
    platform::ObjectRef DiffuseLayer;

    // ---- per-level quest counters. Reading gives the count; setting stores
    // it and adds 1 to the level's quest items (GameData::WinQuestAmount).
#define TUSSLE_QUEST_COUNTER(name)                  \
    int name() const { return name##_; }            \
    void name(int value) { setQuest(name##_, value); }
    TUSSLE_QUEST_COUNTER(Q_collectCubes_1)
    TUSSLE_QUEST_COUNTER(Q_collectCubes_2)
    TUSSLE_QUEST_COUNTER(Q_collectCubes_3)
    TUSSLE_QUEST_COUNTER(Q_collectCubes_4)
    TUSSLE_QUEST_COUNTER(Q_collectCubes_5)
    TUSSLE_QUEST_COUNTER(Q_collectCubes_6)
    TUSSLE_QUEST_COUNTER(Q_CreateDrone)
    TUSSLE_QUEST_COUNTER(Q_CreateRow)
    TUSSLE_QUEST_COUNTER(Q_CreateColumn)
    TUSSLE_QUEST_COUNTER(Q_CreateXCross)
    TUSSLE_QUEST_COUNTER(Q_CreateMiniBomb)
    TUSSLE_QUEST_COUNTER(Q_CreateBomb)
    TUSSLE_QUEST_COUNTER(Q_CreateBigBomb)
    TUSSLE_QUEST_COUNTER(Q_CreateTnt)
    TUSSLE_QUEST_COUNTER(Q_CreateHunter)
    TUSSLE_QUEST_COUNTER(Q_CreateRainbow)
#undef TUSSLE_QUEST_COUNTER
    // The collection counter of colour 1..6 (others: nothing).
    void AddCollectCube(int color);

    // ---- geometry
    static float NodeSize() { return 0.96f; }
    int ColumnCount() const;  // from the level model; 0 without one
    int RowCount() const;
    platform::Vec3 CalculateFirstNodePosition() const;
    platform::Vec3 NodeLocalPosition(int i, int j);
    int NodeOrder(int i, int j) const { return j + i * ColumnCount(); }
    Node* GetNode(int row, int column) const;

    // ---- piece lists. Entries may be null (an empty cell); callers skip them.
    std::vector<Item*> GetListItems() const;
    std::vector<Item*> GetListItemsNotReserved() const;
    std::vector<Item*> ItemAround(const Node* node) const;          // rows i-1..i+1, columns j-1..j+1
    std::vector<Item*> ItemAroundMini(const Node* node) const;      // the cell and its four sides
    std::vector<Item*> ItemAroundMed(const Node* node) const;       // rows i-2..i+1, columns j-2..j+1
    std::vector<Item*> ItemAroundBig(const Node* node) const;       // rows i-2..i+2, columns j-2..j+2
    std::vector<Item*> ItemAroundGiant(const Node* node) const;     // rows i-3..i+2, columns j-3..j+2
    std::vector<Item*> ItemAroundMegaGiant(const Node* node) const; // rows i-4..i+2, columns j-4..j+2
    std::vector<Item*> RowItems(int row) const;                     // left to right
    std::vector<Item*> ColumnItems(int column) const;               // top to bottom
    std::vector<Item*> XCrossItems(const Node* node) const;         // both diagonals, the cell included
    std::vector<Item*> XColumnItems(int column, int row) const;     // above `row`
    std::vector<Item*> XColumnDownItems(int column, int row) const; // below `row`, from the bottom up
    std::vector<Item*> XRowItems(int row, int column) const;        // left of `column`
    std::vector<Item*> XRowRightItems(int row, int column) const;   // right of `column`, from the right edge

    // ---- what a leaving piece does to the board
    // The first open goal slot 1..4 that wants the piece loses 1.
    void CollectItem(Item* item);
    // A waffle layer and a cage hit count for the WAFFLE and LOCK goals.
    void CollectWaffle();
    void CollectCage();
    // A coloured piece of the friend colour charges the friend.
    void CollectItemFriend(Item* item);
    // Breakables, toy mines and same-colour lego boxes beside a blasting
    // coloured or special piece take a hit.
    void DestroyNeighborItems(Item* item);
    // Asks the difficulty balancer to re-weigh the board.
    void BalanceBoard();
    // How often BalanceBoard was asked in this board's life (tests).
    int balanceRequests() const { return balanceRequests_; }

    // ---- rotor flights
    // Takes a free flight id for a new flight (reserved in FlyingRotorList
    // at once, so two launches in one frame never share one); -1 when all
    // ids are held.
    int ReserveRotorId();
    void ReleaseRotorId(int id);
    // Starts the flight of a rotor that holds `id`: the rotor shrinks away
    // and a flying rotor carries the special kind `KomsuItemsType` (NONE:
    // nothing) to a target piece, which it blasts or destroys. The id is
    // given back when the flight ends, however it ends.
    void StartFlyToRotor(int id, Item* item, ITEM_TYPE KomsuItemsType, bool HRocket);
    platform::Routine FlyToRotor(int id, platform::ComponentRef<Item> item, ITEM_TYPE KomsuItemsType, bool HRocket);

    void awake() override;
    void onDestroy() override;

private:
    void setQuest(int& slot, int value);
    std::vector<Item*> itemsInBlock(const Node* node, int top, int bottom, int left, int right) const;
    Item* itemAt(int row, int column) const;
    // The goal slot index 1..4 whose counter `left` is the first of type
    // `type` (and colour `color` for ITEM goals) above 0; 0 when none.
    int openSlot(TARGET_TYPE type, int color) const;
    int& slotLeft(int slot);
    Item* chooseRotorTarget();

    int Q_collectCubes_1_ = 0, Q_collectCubes_2_ = 0, Q_collectCubes_3_ = 0, Q_collectCubes_4_ = 0,
        Q_collectCubes_5_ = 0, Q_collectCubes_6_ = 0;
    int Q_CreateDrone_ = 0, Q_CreateRow_ = 0, Q_CreateColumn_ = 0, Q_CreateXCross_ = 0, Q_CreateMiniBomb_ = 0,
        Q_CreateBomb_ = 0, Q_CreateBigBomb_ = 0, Q_CreateTnt_ = 0, Q_CreateHunter_ = 0, Q_CreateRainbow_ = 0;
    int balanceRequests_ = 0;
};

void registerItemGrid();

}  // namespace tussle
