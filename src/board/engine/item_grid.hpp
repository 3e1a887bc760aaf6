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
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/group_sizes.hpp"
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

    // ---- the battle beside the board (item_grid_battle.cpp)
    // The friend health (the move budget) is the Slider on `Health` (see the
    // growth section), the bad friend health the Slider on `BadHealth`; each
    // has a label object that shows its value. Both bars are filled when the
    // figures enter.
    platform::ObjectRef HealthText;
    platform::ObjectRef BadHealth;
    platform::ObjectRef BadHealthText;
    platform::ObjectRef Counter;            // the friend's charge bar (an Image)
    platform::ObjectRef RequiredBoxNumber;  // the charge text
    platform::ObjectRef BadProgress;        // the bad friend's shot bar (an Image)
    platform::ObjectRef FriendTarget;       // speech-bubble anchors beside the figures
    platform::ObjectRef BadFriendTarget;
    int shootRequest = 0;   // counted shot requests toward the bad friend's next attack
    bool DropCage = false;  // the cage has dropped over the dead bad friend

    // The friend health's value (0 without a bar).
    float HealthValue() const;
    float BadHealthValue() const;
    // Fills a bar: maximum and value `max`, the label showing it.
    void SetupFriendHealth(float max);
    void SetupBadFriendHealth(float max);
    // Sets the friend health (within its bar) and shows it; or only shows a text.
    void SetFriendHealthValue(float value);
    void ShowFriendHealthText(const std::string& text);
    // Takes `amount` off the friend health; at 0 or less the friend dies and
    // a turn starts (its end decides the level). A tap's first group costs 1.
    void FriendDamage(float amount);
    // Takes `amount` off the bad friend health with the hit effect; at 0 or
    // less the bad friend dies, goal slot 5 completes and a turn starts.
    void BadFriendDamage(float amount);
    // The hit effect at a figure anchor.
    void Fx(platform::GameObject* target);
    // One attack: order 6 the friend's on the bad friend (from target5),
    // order 7 the bad friend's on the friend (from target6). An invisible
    // carrier rides the goal ghost flight and the hit lands when it arrives;
    // the visible bullet flies beside it. Nothing while the bad friend is dead.
    void AttackToFriend(platform::GameObject* source, int order, float amount, std::string bulletSprite);
    // The health an attack takes: attack - attack * (defense div 100), in
    // single precision; a negative result (defence of 200 or more) is 0.
    static float AttackAmount(int attack, int defense);
    // The damage of the friend's attack and of the bad friend's, from the roster.
    float FriendAttackAmount() const;
    float BadFriendAttackAmount() const;
    // The health label's text: the value's shortest decimal form.
    static std::string HealthLabel(float value);
    static void registerBattle();

    // ---- per-level quest counters. Reading gives the count; setting stores
    // it and adds 1 to the level's quest items (GameData::WinQuestAmount).
#define TUSSLE_QUEST_COUNTER(name)       \
    int name() const { return name##_; } \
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
    std::vector<Item*> ItemAround(const Node* node) const;           // rows i-1..i+1, columns j-1..j+1
    std::vector<Item*> ItemAroundMini(const Node* node) const;       // the cell and its four sides
    std::vector<Item*> ItemAroundMed(const Node* node) const;        // rows i-2..i+1, columns j-2..j+1
    std::vector<Item*> ItemAroundBig(const Node* node) const;        // rows i-2..i+2, columns j-2..j+2
    std::vector<Item*> ItemAroundGiant(const Node* node) const;      // rows i-3..i+2, columns j-3..j+2
    std::vector<Item*> ItemAroundMegaGiant(const Node* node) const;  // rows i-4..i+2, columns j-4..j+2
    std::vector<Item*> RowItems(int row) const;                      // left to right
    std::vector<Item*> ColumnItems(int column) const;                // top to bottom
    std::vector<Item*> XCrossItems(const Node* node) const;          // both diagonals, the cell included
    std::vector<Item*> XColumnItems(int column, int row) const;      // above `row`
    std::vector<Item*> XColumnDownItems(int column, int row) const;  // below `row`, from the bottom up
    std::vector<Item*> XRowItems(int row, int column) const;         // left of `column`
    std::vector<Item*> XRowRightItems(int row, int column) const;    // right of `column`, from the right edge

    // ---- what a leaving piece does to the board
    // The first open goal slot 1..4 that wants the piece loses 1 and its ghost
    // flies to the goal panel (collectPiece).
    void CollectItem(Item* item);
    // A coloured piece of the friend colour charges the friend.
    void CollectItemFriend(Item* item);
    // Breakables, toy mines and same-colour lego boxes beside a blasting
    // coloured or special piece take a hit, side by side (destroyNeighbours).
    void DestroyNeighborItems(Item* item);
    // Asks the difficulty balancer to re-weigh the board.
    void BalanceBoard();
    // How often BalanceBoard was asked in this board's life (tests).
    int balanceRequests() const { return balanceRequests_; }

    // ---- level start, set-up and the intro
    // Board-level switches of the level start and of the battle beside the
    // board. The battle, the balancer and the tutorials set most of them; the
    // board only reads them where its own rules need them.
    int matching = 0;              // turn routines running
    bool direction = false;        // directional rockets may turn in this turn
    int CallReset = 0;             // pending watchdog routines (one runs at most)
    float CallResetBoardTime = 5;  // watchdog delay, seconds
    bool ResetBoardApply = false;  // the watchdog had to clear lockSwap once
    int checkHintCall = 0;
    int showHintCall = 0;
    std::vector<platform::ComponentRef<Item>> hintItems;
    int moveLeft = 0;
    int star = 0;
    int RewardBoosterNum = 3;
    int growItemPeriod = 2;
    bool lockSwapHelp = false;
    bool badshooting = false;
    int flyingRotorOnBoardItems = 0;
    bool helpBoard = false;
    enum class StateHelp : int { None = 0, Dragging = 1 };
    StateHelp _StateHelp = StateHelp::None;
    std::vector<platform::ComponentRef<Item>> TutorialCubesList;
    bool movingGingerbread = false;
    bool generatingGingerbread = false;
    bool skipGenerateGingerbread = false;
    bool ReadyFriend = false;
    bool ReadyBadFriend = false;
    bool FriendDead = false;
    bool BadFriendDead = false;
    platform::ObjectRef SkipPreWin;
    platform::ObjectRef BadFriendCage;
    platform::ObjectRef BadFriendCageBack;

    // ---- the level end (item_grid_level_end.cpp, item_grid_result.cpp)
    bool Next = false;                   // the win call has started
    bool TrophyDecreased = false;        // the level's trophies are settled (won or taken)
    int TrophyDesreaseAmount = 0;        // trophies a loss costs (the bad friend's WinTrophy)
    bool showingInspiringPopup = false;  // a praise popup is on screen
    bool MovesReward = false;            // continue offers (the lose popup's)
    bool RewardMoreMoveUsed = false;
    bool RewardMoreHealtUsed = false;
    // Whether the level's result is decided and saved (a win recorded, or a
    // loss whose lose popup is open): the back key leaves from then on.
    bool ResultSaved() const { return resultSaved_; }
    // Whether the level has been decided (won or lost).
    bool LevelDecided() const { return GameOver || lost_; }
    bool LevelLost() const { return lost_; }
    // The pre-win bonus: health paid out as gold and rotors, every special fired.
    platform::Routine PreWinAutoPlay();
    // The win call (once): result saved, the win popup opens. The skip button calls it.
    void CallWinPopup();
    platform::Routine StartCallWinPopup();
    // The loss: the lose popup after the interstitial.
    platform::Routine Loser();
    // The win on the friend's last health: saved at once, the popup after a pause.
    platform::Routine WinOnLastHealth();
    // At most `number` coloured pieces at random (each once).
    std::vector<Item*> GetRandomItems(int number) const;
    // The special pieces the bonus fires, in cell order.
    std::vector<Item*> GetAllSpecialItems() const;
    void ShowInspiringPopup();
    platform::Routine InspiringPopup(int encouraging);
    // Records a won level: a life back, stars, trophies, the friend's trophy
    // rank, score, the next level. Once per board.
    void SaveLevelInfo();
    // Takes the trophies of a lost or abandoned level (never below 0).
    void TrophyDesrease();
    // The application quits while this board exists: the game-over event,
    // and trophies off unless the level's trophies are settled.
    void onApplicationQuit() override;
    // The stars of a score against the level's three star scores.
    static int StarsFor(int score, int s1, int s2, int s3);
    static void registerLevelEnd();

private:
    bool lost_ = false;         // the loss is decided
    bool resultSaved_ = false;  // see ResultSaved
    bool levelInfoSaved_ = false;
    bool winCalled_ = false;
    // The board's own random draws of the level end (the gameplay stream).
    int randomIndex(int count) const;

public:
    void start() override;
    void GenerateBoard();
    void GenerateTileLayer();
    void GenerateTileBorder();
    void GeneratebreakableLayer();
    void GenerateItemLayer();
    void GenerateCollectibleBoxByColumn();
    void GenerateCollectibleBoxByNode();
    void GenerateCageLayer();  // the level's cages
    void ResetSize();
    void PositionReset();
    void AnalyticTrack();
    // The lives-full reminder of a level start, when lives are missing and reminders are on.
    void ScheduleLivesReminder();
    bool InitCheck() const;
    void TargetPopup();
    platform::Routine StartTargetPopup();
    void ShakeBox() {}
    // The world position of the first piece from row `i` down in column `j`; zero when none.
    platform::Vec3 ColumnFirstItemPosition(int i, int j) const;
    // Whether one of goal slots 1..4 is of `type`.
    bool HasGoal(TARGET_TYPE type) const;
    // Whether goal slot 1..4 takes part in the level: a slot of kind NONE or
    // SCORE is never counted down, so it neither holds the level open nor
    // counts as unfinished.
    bool GoalCounts(int slot) const;

    // ---- taps, readiness and the watchdog
    void update() override;
    bool ReadyBoard();
    platform::Routine ResetBoard();
    // The board went back to waiting for a tap without a turn behind it (the
    // watchdog, a special routine, a popup closing): with no turn routine
    // running, one starts, so the settling and the level-end decision go on.
    // While a popup is open the turn is held back until every popup has closed.
    void ResumeWaiting();
    platform::Routine ResumeAfterPopups();
    // Routes a tap at a world point as the pointer would (script and tests):
    // the piece under it is marked tapped when the board is ready. Returns
    // whether a piece took the tap.
    bool TapAt(platform::Vec3 worldPoint);

    // ---- the turn
    void FindMatches();
    platform::Routine DestroyMatches();
    std::vector<std::vector<Item*>> GetMatches(FIND_DIRECTION direction, int matches) const;
    bool IsLevelCompleted() const;
    void ChangeDirection();
    platform::Routine StartChangeDirection();
    // The level-end decision at the settled step of a turn; true when the
    // level goes on with the friend alive. A finished level is won (the
    // bonus or, on the last health, the result at once); a dead friend that
    // holds no charge loses it.
    bool LevelEndDecision();
    bool Busy() const;  // any busy counter or flag raised

    // ---- falling and refill
    void Drop();
    void SetDropTargets();
    void GenerateNewItems(bool IsDrop, platform::Vec3 pos);
    void Move();
    void DropItems();
    // The collectibles still owed, one entry per goal slot with the count it
    // still wants beyond those on the board (never one entry per piece: a
    // goal amount can be large). Empty while the board holds its maximum.
    struct CollectibleWant {
        ITEM_TYPE kind = ITEM_TYPE::NONE;
        int count = 0;
    };
    std::vector<CollectibleWant> CheckGenerateCollectible() const;
    // One collectible kind drawn from `wanted`, each kind by its count (NONE when nothing is owed).
    static ITEM_TYPE DrawCollectible(const std::vector<CollectibleWant>& wanted);
    int CollectibleOnBoard(int color) const;
    static ITEM_TYPE ColorToCollectible(int color);
    bool CheckGenerateMarshmallow() const;
    int MarshmallowOnBoard() const;

    void awake() override;
    void onDestroy() override;

private:
    void setQuest(int& slot, int value);
    std::vector<Item*> itemsInBlock(const Node* node, int top, int bottom, int left, int right) const;
    Item* itemAt(int row, int column) const;

public:
    // The goal slot index 1..4 whose counter `left` is the first of type
    // `type` (and colour `color` for ITEM goals) above 0; 0 when none.
    int openSlot(TARGET_TYPE type, int color) const;

private:
    int& slotLeft(int slot);

    int Q_collectCubes_1_ = 0, Q_collectCubes_2_ = 0, Q_collectCubes_3_ = 0, Q_collectCubes_4_ = 0,
        Q_collectCubes_5_ = 0, Q_collectCubes_6_ = 0;
    int Q_CreateDrone_ = 0, Q_CreateRow_ = 0, Q_CreateColumn_ = 0, Q_CreateXCross_ = 0, Q_CreateMiniBomb_ = 0,
        Q_CreateBomb_ = 0, Q_CreateBigBomb_ = 0, Q_CreateTnt_ = 0, Q_CreateHunter_ = 0, Q_CreateRainbow_ = 0;
    int balanceRequests_ = 0;
    bool resumeAfterPopups_ = false;          // a ResumeAfterPopups routine is waiting
    bool callBound(std::string_view method);  // a board method or routine by name; false when none
    void movePiece(Node& from, Node& to);

    // ---- tap and combination routines (pieces)
public:
    // Starts the board's turn (its "FindMatches" routine, called by name) and
    // counts the request; the turn's first part runs before this returns.
    void StartTurn();
    int turnRequests() const { return turnRequests_; }
    // Forgets the hint pieces (the board's "HideHint", by name, when it has one).
    void HideHintRequest();
    // The change effect at a piece that became a special piece or an obstacle.
    void AddExplosion(Item* cookie1);

    // The routines of a lone colour hunter and of a combination run on the
    // board, not on the tapped piece: their own blast removes that piece, and
    // what follows (the board's release, the quest counters, the next turn)
    // must still happen. The piece is carried as a weak handle.
    platform::Routine ColorHunterDestroy_Start(platform::ComponentRef<Item> hunter);
    platform::Routine Combine_Boosters_Destroy_Start(platform::ComponentRef<Item> tapped);

    // Quest counters of the combinations (reading gives the count; setting
    // stores it and adds 1 to the level's quest items).
#define TUSSLE_COMBINE_COUNTER(name)     \
    int name() const { return name##_; } \
    void name(int value) { setQuest(name##_, value); }
// clang-format off
#define TUSSLE_COMBINE_COUNTERS(X) \
    X(Q_CombineHunterRotor) \
    X(Q_CombineHunterBigBomb) \
    X(Q_CombineHunterTnt) \
    X(Q_CombineHunterCross) \
    X(Q_CombineHunterRowColumn) \
    X(Q_CombineHunterBomb) \
    X(Q_CombineHunterMiniBomb) \
    X(Q_CombineBigBombRotor) \
    X(Q_CombineBigBombTnt) \
    X(Q_CombineBigBombCross) \
    X(Q_CombineBigBombRowColumn) \
    X(Q_CombineBigBombBomb) \
    X(Q_CombineBigBombMiniBomb) \
    X(Q_CombineTntRotor) \
    X(Q_CombineTntCross) \
    X(Q_CombineTntRowColumn) \
    X(Q_CombineCrossRotor) \
    X(Q_CombineCrossRowColumn) \
    X(Q_CombineCrossBomb) \
    X(Q_CombineCrossMiniBomb) \
    X(Q_CombineRotorRowColumn) \
    X(Q_CombineRotorBomb) \
    X(Q_CombineRotorMiniBomb) \
    X(Q_CombineRotorRotor) \
    X(Q_CombineRowColumnBomb) \
    X(Q_CombineRowColumnMiniBomb) \
    X(Q_CombineRowColumn)
    // clang-format on
    TUSSLE_COMBINE_COUNTERS(TUSSLE_COMBINE_COUNTER)
#undef TUSSLE_COMBINE_COUNTER

private:
    bool callBoard(std::string_view method);
    int turnRequests_ = 0;
#define TUSSLE_COMBINE_SLOT(name) int name##_ = 0;
    TUSSLE_COMBINE_COUNTERS(TUSSLE_COMBINE_SLOT)
#undef TUSSLE_COMBINE_SLOT
#undef TUSSLE_COMBINE_COUNTERS
    // ---- end tap and combination routines

    // ---- goals, blockers, areas and flash
public:
    // Where ghosts fly (scene objects): goal slots 1..4, the friend figure
    // (5), the bad friend figure (6) and the friend's charge block.
    platform::ObjectRef target1, target2, target3, target4, target5, target6, Block;
    // The goal panel. (The elaborated name declares tussle::UITarget here.)
    platform::ComponentRef<class UITarget> UITarget;
    // A waffle went, a level cage went, a bad-friend cage lost a layer or went,
    // during the current turn; the turn's growth step reads and clears them.
    bool WaffleDestroyed = false;
    bool CageDestroyed = false;
    bool BadCageDestroyed = false;

    // A leaving piece counts for the first open slot that wants it and sends
    // its ghost there; kinds no slot wants do nothing (no count, no ghost).
    void collectPiece(Item* item);
    // The goal kind a leaving piece counts for (NONE for kinds no goal takes;
    // waffles, cages and collectibles are counted on their own).
    static TARGET_TYPE GoalTypeOf(const Item& piece);
    // One waffle layer / one cage hit counts for WAFFLE / LOCK, with a ghost
    // from the layer's place.
    void CollectWaffle(class Waffle* waffle);
    void CollectCage(class Cage* cage);
    // Lowers the first open slot of `type` (colour `color` for ITEM goals)
    // and flies a ghost named `ghostName` with the sprite of the template at
    // `image` from `at` to it. False when no slot wants it.
    bool collectGoal(TARGET_TYPE type, int color, platform::Vec3 at, std::string_view ghostName, std::string_view image,
                     float scale = 1.0f);
    // The ghost flight: order 1..4 goal slot, 5 friend charge, 6 bad friend
    // damage, 7 friend damage. Raises flyingItems while in the air; a missing
    // ghost or target lands at once without touching it.
    platform::Routine CollectItemAnim(platform::ObjectRef ghost, int order, float attack, std::string sprite);
    // The scene object a flight of `order` aims at (none for other orders).
    platform::GameObject* flightTarget(int order) const;

    // A blasting coloured or special piece hits the blockers on its four
    // sides (top, right, bottom, left): breakables, then toy mines, then lego
    // boxes of its colour. Blockers, toys and collectibles hit nobody, and
    // nothing is hit during the pre-win bonus.
    void destroyNeighbours(Item* item);
    static bool hitsNeighbours(const Item& item);
    void DestroyMarshmallow(Item* item);
    void DestroyChocolate(Item* item);
    void DestroyRockCandy(Item* item);

    // The square of cells `around` rings about `node`, row-major; an empty
    // cell gives an empty entry, cells off the board none.
    std::vector<Item*> RainbowItemAround(const Node* node, int around) const;

private:
    // The pieces on the four sides of `item`'s cell, top, right, bottom, left, that `matches`.
    template <class Match>
    std::vector<platform::ComponentRef<Item>> sideHits(const Item& item, Match matches) const;
    // ---- end goals, blockers, areas and flash

    // ---- obstacle growth
public:
    // The friend health bar (a Slider on this object); the bad-friend cage
    // grows on taps that leave its value a multiple of growItemPeriod.
    platform::ObjectRef Health;
    // Once per tapped turn: at most one waffle or cage spreads, unless the
    // player removed one since the previous decision; the turn flags are
    // cleared afterwards.
    void GrowthDecision();
    void GrowWaffle();         // starts StartGrowWaffle
    void GrowCage(int order);  // starts StartGrowCage(order)
    platform::Routine StartGrowWaffle();
    platform::Routine StartGrowCage(int order);
    // Order 1: a level cage (raises an open LOCK goal), order 2: a two-layer
    // bad-friend cage; only onto a settled piece without a cage.
    void GenerateCageLayer(Node* node, int order);
    // A one-layer waffle (raises an open WAFFLE goal); only under a settled
    // piece without a waffle.
    void GenerateBubbleLayer(Node* node);
    // The first WAFFLE goal slot is still open.
    bool IsTargetWaffle() const;
    // Plays `stateName` of the obstacle controller on `obj` (a short pop
    // when there is none).
    void StartAnimation(platform::GameObject* obj, std::string stateName);

private:
    // The first cell, in cell order of the obstacle-bearing cells (`has`),
    // beside one whose settled coloured piece outside row 0 has no such
    // obstacle yet; none when nothing can grow.
    template <class Has>
    Node* growthTarget(Has has) const;
    // The first slot of `type` gains 1 while its counter is above 0.
    void raiseOpenGoal(TARGET_TYPE type);

public:
    // Registers the growth fields, methods and routines of the board.
    static void registerBoardGrowth();
    // ---- end obstacle growth

public:
    // The group sizes the pieces' faces show, once per frame.
    GroupSizes faceGroups;

    // ---- hints and dead-board recovery
public:
    // Starts the hint check ("Hint"; also "StartCheckHint", the name the
    // level intro and the turn routine call).
    void Hint();
    void StartCheckHint() { Hint(); }
    // The hint check: waits for the board to take taps, then looks for a
    // move; with one the display starts, with none for 2 s the board is dead
    // and its coloured pieces are recoloured until a move exists. One runs
    // at a time (checkHintCall).
    platform::Routine CheckHint();
    // Starts the hint display ("ShowHint"); one runs at a time (showHintCall).
    void ShowHint();
    platform::Routine ShowHintRoutine();
    // Empties hintItems (a running shake plays out).
    void HideHint();
    void OnCompleteShowHint(const platform::Value& item) { (void)item; }
    // The three move searches; each fills hintItems when it finds a move.
    bool GetHintByRainbowItem();
    bool GetHintByBreaker();
    bool GetHintByColor();
    // Adds the cell's piece to hintItems when it exists, has `color` and is matchable.
    void CheckHintNode(Node* node, int color, bool needMove);
    static std::vector<int>& Shuffle(std::vector<int>& list);
    // Recolours every movable coloured piece at random (the level's weights).
    void NoMoveRegenerate();
    void GenerateNoMatches();
    // Dead-board recovery: random passes before one piece is given the colour
    // of a neighbour.
    static constexpr int kRegeneratePasses = 20;
    // Two side-by-side cells hold movable coloured pieces, so recolouring can
    // make a move.
    bool CanEverMatch() const;
    // Gives the first movable coloured piece with a movable coloured side
    // neighbour that neighbour's colour; false when there is no such pair.
    bool ForcePair();
    // Registers the methods and routines above (called from registerGameComponents).
    static void registerHints();
    // ---- end hints and dead-board recovery

    // ---- rotor flights
public:
    // A rotor that has found no target after this many waiting legs takes
    // any piece (see FlyToRotor).
    static constexpr int kRotorWaitingLegs = 5;
    // Where rotors wait in the air when three already wander over the board
    // (a scene object in the board's local space). Without one they wander.
    platform::ObjectRef rotorSquare;

    // Takes a free flight id for a new flight (reserved in FlyingRotorList
    // at once, so two launches in one frame never share one); -1 when all
    // ids are held.
    int ReserveRotorId();
    void ReleaseRotorId(int id);
    // Starts the flight of a rotor that holds `id`: the rotor on the board
    // shrinks away and a flying rotor carrying the special kind
    // `KomsuItemsType` (NONE: nothing) looks for a useful piece, flies there
    // and blasts it, or waits in the air and looks again. Returns at once.
    void StartFlyToRotor(int id, Item* item, ITEM_TYPE KomsuItemsType, bool HRocket);
    // The flight. However it ends, its id is given back and every counter it
    // raised comes down: a rotor that still has no target after
    // kRotorWaitingLegs waiting legs, or once the level is decided, takes any
    // piece that is not reserved, or lands without effect when there is none.
    platform::Routine FlyToRotor(int id, platform::ComponentRef<Item> item, ITEM_TYPE KomsuItemsType, bool HRocket);

    // What a rotor may go for, each a new list in cell order over the pieces
    // that are not reserved, each piece at most once:
    // pieces an open goal slot 1..4 wants: its colour for a pieces goal;
    // for any other slot the pieces that count for it (cones for a cone
    // goal, big bombs for a big-bomb goal, rocket toys for a rocket-toy
    // goal, ...) and the pieces standing on or in its obstacle (a waffle, a
    // cage);
    std::vector<Item*> TargetItemAround() const;
    // the pieces below each collectible in its column, top to bottom;
    std::vector<Item*> ToyBottomAround() const;
    // pieces of the friend's colour;
    std::vector<Item*> FriendItemAround() const;
    // blockers, pieces on a waffle (collectibles aside) and pieces in a cage.
    std::vector<Item*> ObsacleItemAround() const;

    // Registers the rotor fields of the board.
    static void registerBoardRotor();

private:
    // One target choice: the new target (now reserved), or none when the
    // rules give none this time.
    Item* chooseRotorTarget();
    // The last resort of a rotor that will not wait any longer: a random
    // unreserved piece that is not leaving, coloured pieces first
    // (collectibles never); none when there is none.
    Item* anyRotorTarget() const;
    // The end of a flight: id back, flying object gone, counters down.
    void endRotorFlight(int id, platform::ObjectRef fly, bool wandering);
    // ---- end rotor flights
    // ---- colour hunter, flying conversions and board sweeps
public:
    // What a flight does to its target piece on landing: bound by the caller
    // to a weak handle of that piece (in practice one of its ChangeTo...
    // transformations). It runs at most once, and only when the target still
    // exists.
    using ChangeCallback = std::function<void()>;
    // The flying conversion: a trail (and, with `flyobjeSprite`, an icon that
    // may play the piece-controller state `Clip`) flies from `source` to
    // `target` on a curved path, then `change` runs. Every flight in the air
    // holds flyingItems and slows the flights that start after it. Started
    // on the board: startRoutine(StartFlyTarget(...), "StartFlyTarget").
    platform::Routine StartFlyTarget(platform::ObjectRef source, platform::ObjectRef target, ChangeCallback change,
                                     std::string flyobjeSprite, std::string Clip);
    // Starts StartFlyTarget with no clip; returns at once.
    void FlyTarget(platform::GameObject* source, platform::GameObject* target, ChangeCallback change,
                   std::string flyobjeSprite);

    // The hunt of a colour hunter: every coloured piece of `boosterItem`'s
    // destroycolor is flown at (and, for a special `type`, turned into that
    // special on landing), then the hunter blasts and the hunted pieces go,
    // each turned one 0.25 s after the one before. Holds huntering and
    // DESTROYING_ITEMS until it releases the board and starts a turn.
    // NONE or any kind without a conversion: a plain hunt.
    void DestroySameColorHunterList(Item* boosterItem, ITEM_TYPE type);
    platform::Routine StartDestroySameColorHunterList(platform::ComponentRef<Item> boosterItem, ITEM_TYPE type);

    // The pieces a colour change put into changingList go one after another,
    // each once the board has stopped destroying and dropping; then the list
    // is cleared and a turn starts.
    void DestroyChangingList();
    platform::Routine StartDestroyChangingList();

    // The whole board, column by column from the left, 0.1 s apart;
    // collectibles stay. Holds huntering while it runs; ends with a turn.
    void DoubleRainbowDestroy();
    platform::Routine DestroyWholeBoard();
    // Squares of half-width 0, 1, ..., rows - 1 around `node`, 0.1 s apart,
    // under huntering; ends with a turn. Nothing without a cell.
    void RainbowBreakerDestroy(Node* node);
    platform::Routine StartRainbowBreakerDestroy(platform::ComponentRef<Node> node);

    // Registers the methods and routines above that data can call by name.
    static void registerHunter();
    // ---- end colour hunter, flying conversions and board sweeps
    // ---- rocket toys and collectibles
public:
    // Spawn chances skipped in a row (the skip rule lets at most two go by);
    // kept for the whole level, unlike the three flags that a tap lowers.
    int skipGingerbreadCount = 0;

    // At the end of a turn, while a ROCKET goal is open: turns the coloured
    // piece in the bottom cell of a random marker column into a new rocket
    // toy, one per tap at most and never past the level's maximum on the
    // board. True when it got as far as the transformation.
    bool GenerateGingerbread();
    // One of goal slots 1..4 is a ROCKET goal, whatever its counter.
    bool IsGingerbreadTarget() const;
    // The rocket toys on the board in cell order (bad-friend toys not counted).
    std::vector<Item*> GingerbreadOnBoard() const;
    // The nearest piece above `node` that can move. Holes and pass-through
    // cells are passed over; at the first cell with a floor its piece when
    // it can move, else the piece of the cell just below that one (the
    // start cell's own piece when nothing was passed over). Above the top
    // row: none.
    Item* GetUpperItem(const Node* node) const;
    // Takes at most one collectible off a collect cell (the bottom cell of a
    // marker column, or a marker cell), counts it for its goal and flies its
    // ghost "Flying Collectible"; nothing while such a ghost is in the air.
    // True when one went.
    bool CollectCollectible();
    // Moves every rocket toy one piece up, swapping it with the piece above;
    // a toy at the top becomes a coloured piece and spawning stops until the
    // next tap. Once per tap; true when a rocket toy was looked at.
    bool MoveGingerbread();
    // Registers the methods above by name (called from registerGameComponents).
    static void registerToys();

private:
    // The goal slot a collectible of number `n` leaves for: the first
    // COLLECTIBLE slot of that number still open, else the first one already
    // done; 0 when no slot wants the number.
    int collectibleSlot(int n) const;
    // The piece in a collect cell.
    bool onCollectCell(const Node& cell) const;
    // ---- end rocket toys and collectibles

    // ---- power flights, the friend's booster routines, bad layers (item_grid_powers.cpp)
public:
    // The power flight: the source icon's sprite flies to the target piece on
    // the fixed step and `change` runs 0.1 s after landing when the target
    // still exists; the friend's bar is updated. Returns at once.
    void CollectItemPower(platform::GameObject* source, platform::GameObject* target, ChangeCallback change);
    // The layer flight: the same flight, then a layer goes onto `cell` by
    // `order` (1 a cage, 2 a bad-friend cage, 3 a waffle), even when the
    // target piece has gone meanwhile.
    void CollectItemPower(platform::GameObject* source, platform::GameObject* target, Node* cell, int order);
    platform::Routine CollectItemAnimPower(platform::ObjectRef fly, platform::ObjectRef target, ChangeCallback change);
    platform::Routine CollectItemAnimPower(platform::ObjectRef fly, platform::ObjectRef target,
                                           platform::ComponentRef<Node> cell, int order);
    // Seconds a power flight is in the air: 0.4 x (0.1 x flights in the air + 1.2).
    static float PowerFlightSeconds(int flyingNow) { return 0.4f * (0.1f * static_cast<float>(flyingNow) + 1.2f); }

    // The friend's booster routines: `count` random coloured pieces become one
    // kind of special piece through the friend's power icons of that kind (or
    // at once while Manager::RewardPlay is set, for the kinds that read it).
    enum class FriendBooster : int {
        MiniBomb,
        Rocket,
        HRocket,
        Bomb,
        CrossRocket,
        Rainbow,
        MedBomb,
        BigBomb,
        ColorHunter,
        Rotor
    };
    platform::Routine AddBoostersFriend(FriendBooster kind, int count);
#define TUSSLE_FRIEND_BOOSTER(X)                                                                          \
    void AddBoosters##X(int count) { startRoutine(AddBoostersFriend##X(count), "AddBoostersFriend" #X); } \
    platform::Routine AddBoostersFriend##X(int count) { return AddBoostersFriend(FriendBooster::X, count); }
    TUSSLE_FRIEND_BOOSTER(MiniBomb)
    TUSSLE_FRIEND_BOOSTER(Rocket)
    TUSSLE_FRIEND_BOOSTER(HRocket)
    TUSSLE_FRIEND_BOOSTER(Bomb)
    TUSSLE_FRIEND_BOOSTER(CrossRocket)
    TUSSLE_FRIEND_BOOSTER(Rainbow)
    TUSSLE_FRIEND_BOOSTER(MedBomb)
    TUSSLE_FRIEND_BOOSTER(BigBomb)
    TUSSLE_FRIEND_BOOSTER(ColorHunter)
    TUSSLE_FRIEND_BOOSTER(Rotor)
#undef TUSSLE_FRIEND_BOOSTER

    // The bad friend's layer powers: `count` times a random coloured piece's
    // cell gets a cage (Lock), a bad-friend cage (BADLock) or a waffle
    // (Bubble), flown from the bad friend's icon of that power. Each routine
    // ends as soon as it has no candidate cell left.
    void AddLockItems(int count);
    void BADAddLockItems(int count);
    void AddBubbleItems(int count);
    platform::Routine StartAddLockItems(int count);
    platform::Routine BADStartAddLockItems(int count);
    platform::Routine StartAddBubbleItems(int count);

    // The bad friend's shot bar (0..1) and the friend's charge bar fill.
    void SetBadProgress(float fill);
    float CounterFill() const;

    static void registerPowers();

private:
    enum class LayerKind : int { Cage = 1, BadCage = 2, Waffle = 3 };
    platform::Routine addLayers(LayerKind kind, int count);
    // ---- end power flights
};

void registerItemGrid();

}  // namespace tussle
