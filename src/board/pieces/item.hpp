#pragma once
// Item: one board piece, whatever stands in a cell: a coloured piece, a
// special piece, a blocker or a collectible.
//
// The piece's object comes from a template: a root with this component, a
// collider and the piece's own renderer, a child "Shape" with the face
// renderer (`ShapeSprite`) and an inactive glow child "MergeBoosterEffect". The cell factory (Node::GenerateItem) sets
// `board`, `node`, `type` and `color`. The own renderer starts switched off
// (the face shows the same art, and a piece is drawn once); hiding the face
// for another look switches it on.
//
// Leaving the board goes through one entry, Destroy(). A plain piece shrinks
// away at once; a special piece first grows and pops, one special at a time
// and never while pieces fall; a rotor launches a rotor flight. The shrink
// calls OnStartDestroy (goals, friend charge, neighbour hits and the piece's
// own blast) and OnCompleteDestroy (score, what takes the cell, removal) by
// name. Falling goes through Drop(), with OnStartDrop / OnCompleteDrop.
//
// Busy counters: a piece that starts to leave raises the board's
// destroyingItems once and lowers it when it goes; a fall raises and lowers
// droppingItems. A piece whose object is removed some other way gives back
// whatever it still holds (onDestroy), so the board never waits for a piece
// that is gone.
#include <string>
#include <string_view>
#include <vector>

#include "board/pieces/item_types.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/object.hpp"
#include "platform/render/sprite.hpp"

namespace tussle {

class itemGrid;
class Node;

class Item : public platform::Component {
public:
    // ---- look (from the template)
    platform::ComponentRef<platform::SpriteRenderer> ShapeSprite;  // the face
    std::vector<std::string> Shape;                                // faces by group size: 0 plain, 13, 14, 8, 7, 9, 12
    platform::ObjectRef MergeBoosterEffect;

    // ---- record
    bool reserved = false;  // chosen as the target of a pending flight
    bool baditem = false;   // chosen by a bad-friend attack; never cleared
    platform::ComponentRef<itemGrid> board;
    platform::ComponentRef<Node> node;  // its cell (the target cell while it falls)
    int color = 0;
    int destroycolor = 0;  // the colour a colour hunter hits
    ITEM_TYPE type = ITEM_TYPE::NONE;
    ITEM_TYPE next = ITEM_TYPE::NONE;  // the special left in the cell when this piece goes
    BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
    bool drag = false;
    bool nextSound = true;
    bool destroying = false;
    bool dropping = false;
    bool changing = false;
    bool hrocket = false;  // a directional rocket
    int direction = 0;     // side a directional rocket fires to, -1 or 1
    int angle = 0;
    platform::Vec3 mousePostion{0, 0, 0};
    platform::Vec3 deltaPosition{0, 0, 0};
    platform::Vec3 swapDirection{0, 0, 0};
    platform::ComponentRef<Node> neighborNodeLeft, neighborNodeRight, neighborNodeTop, neighborNodeBottom,
        neighborNodeTopLeft, neighborNodeTopRight, neighborNodeBottomLeft, neighborNodeBottomRight;
    platform::ComponentRef<Node> neighborNode;  // partner cell of a tap
    platform::ComponentRef<Item> swapItem;      // partner piece of a tap
    platform::ComponentRef<Item> KomsuItems;
    platform::ComponentRef<Item> komsuNodeLeft, komsuNodeRight, komsuNodeTop, komsuNodeBottom, komsuNodeTopLeft,
        komsuNodeTopRight, komsuNodeBottomLeft, komsuNodeBottomRight;
    std::vector<platform::Vec3> dropPath;  // the positions of the current fall, last at the target cell

    // ---- predicates on the piece itself
    bool IsCookie() const;
    bool IsBooster() const;
    bool IsCollectible() const;
    bool IsGingerbread() const;
    bool BADIsGingerbread() const;
    bool IsMarshmallow() const;
    bool BADIsMarshmallow() const;
    bool BAD2IsMarshmallow() const;
    bool IsChocolate() const;
    bool BADIsChocolate() const;
    bool IsRockCandy() const;
    bool BADIsRockCandy() const;
    bool BAD2IsRockCandy() const;
    bool IsRocket() const;
    bool Obstacle() const;
    bool Matchable() const;
    bool Destroyable() const;
    bool Movable() const;
    bool IsCageWaffle() const;
    bool Target1Obstacle() const;
    bool Target2Obstacle() const;
    bool Target3Obstacle() const;
    bool Target4Obstacle() const;

    // ---- neighbour predicates (the four side caches)
    bool KomsularIsBooster() const;
    bool KomsularBomb() const;
    bool KomsularRotor() const;
    bool KomsularRow() const;
    bool KomsularColumn() const;
    bool KomsularRowOrColumn() const;
    bool KomsularHRocket() const;
    bool KomsularCross() const;
    bool KomsularColorCone() const;
    bool KomsularMiniBomb() const;
    bool KomsularBigBomb() const;
    bool KomsularMedBomb() const;
    bool KomsularHunter() const;
    bool KomsularAnyBomb() const;

    // ---- kind tests on a type value
    static bool IsBombBreaker(ITEM_TYPE check);
    static bool IsRotorBreaker(ITEM_TYPE check);
    static bool IsMedBombBreaker(ITEM_TYPE check);
    static bool IsBigBombBreaker(ITEM_TYPE check);
    static bool IsMiniBombBreaker(ITEM_TYPE check);
    static bool IsXBreaker(ITEM_TYPE check);
    static bool IsColorHunterBreaker(ITEM_TYPE check);
    static bool IsColumnBreaker(ITEM_TYPE check);
    static bool IsRowBreaker(ITEM_TYPE check);
    static bool IsBreaker(ITEM_TYPE check);
    static bool IsBoosterItem(ITEM_TYPE check);

    // ---- conversions to a special kind: the kind for a rocket (15, 16) or a
    // coloured piece (18..23), NONE otherwise
    static ITEM_TYPE GetBombBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetRotorBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetMiniBombBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetMedBombBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetBigBombBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetColorConeBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetXBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetColumnBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetRowBreaker(ITEM_TYPE check);
    // Row or column at even odds (the draw happens whatever `check` is).
    static ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, int direction);
    static ITEM_TYPE GetHunterBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetCookie(ITEM_TYPE check);

    // ---- other getters
    // The kind the level file puts in this piece's cell (NONE, logged, when
    // the level model has no entry for it).
    ITEM_TYPE OriginCookieType() const;
    // The pointer's world position through the main camera (zero without one).
    platform::Vec3 GetMousePosition() const;
    // The renderer that shows the piece: its own, else the face.
    platform::SpriteRenderer* renderer() const;
    // Draw order of the piece: its own renderer and its face together
    // (`layer` empty: the sorting layer stays).
    void setSorting(int order, std::string_view layer = {});

    // ---- falling
    void Drop();
    void OnStartDrop();
    void OnCompleteDrop();

    // ---- destruction
    void Destroy(bool forced = false);
    void OnStartDestroy();
    void OnCompleteDestroy();
    platform::Routine DestroyBooster();
    platform::Routine ResetDestroying();
    void RotorBreakerDestroy(Item* item, int adet, ITEM_TYPE KomsuItemsType, bool HRocket);
    // A colour hunter (still of a hunter kind) starts its hunt on the board:
    // a tapped hunter, and one that leaves while no combination or hunt runs.
    void ColorHunterDestroy(Item* thisItem);
    // Starts the plain shrink: scale to zero at once with the leave callbacks.
    // Nothing when the piece has already begun to shrink.
    void StartShrink(float seconds, platform::Ease ease);
    // The piece has begun its shrink (plain, grow-and-pop or a rotor flight's).
    bool shrinkStarted() const { return shrinkStarted_; }

    // ---- blasts (item_blasts.cpp)
    void CookieExplosion();
    void GingerbreadExplosion();
    void MarshmallowExplosion();
    void ChocolateExplosion();
    void RockCandyExplosion();
    void CollectibleExplosion();
    void Explosion();
    void RainbowExplosion();
    void MiniBombBreakerExplosion();
    void BombBreakerExplosion();
    void MedBombExplosion();
    void BigBombExplosion();
    void GiantBombExplosion();
    void MegaGiantBombExplosion();
    void XBreakerExplosion();
    void ColumnBreakerExplosion();
    void RowBreakerExplosion();
    void BigColumnBreakerExplosion();
    void BigRowBreakerExplosion();
    void MiniColumnBreakerExplosion();
    void MiniRowBreakerExplosion();
    void CrossBreakerExplosion();
    void BigCrossBreakerExplosion();
    void GiantCrossBreakerExplosion();
    void MiniCrossBreakerExplosion();
    void BombXBreakerExplosion();
    void CrossXBreakerExplosion();
    void col_BreakerExplosion();
    void row_BreakerExplosion();

    // Area operations: Destroy(false) on every piece of the area, in list order.
    void BombBreakerDestroy();
    void MiniBombBreakerDestroy();
    void MedBombBreakerDestroy();
    void BigBombBreakerDestroy();
    void GiantBombBreakerDestroy();
    void MegaGiantBombBreakerDestroy();
    void XBreakerDestroy();
    void ColumnDestroy(int col = -1);  // -1: the piece's own column
    void RowDestroy(int row = -1);     // -1: the piece's own row
    // Half lines of a directional rocket, by `direction`: the column above
    // (1) or below (-1) `row`; the row right (1) or left (-1) of `column`.
    void XColumnDestroy(int column, int row);
    void XRowDestroy(int row, int column);
    // Every coloured piece of `color` on the board turns into `changeToType`
    // (bomb, mini bomb, colour hunter, X-breaker, column or row rocket; any
    // other kind leaves it as it is), with a glow; all of them go into the
    // board's changingList, which then blasts them one after another.
    void ChangeItemsType(int color, ITEM_TYPE changeToType);
    // Grows the piece to three times its size above the board; at the end of
    // the growth the piece goes (CompleteChangeToBig). Once per piece.
    void ChangeToBig();

    // ---- blasts of two special pieces together (item_pairs.cpp). Nothing
    // unless both pieces are there and their kinds fit.
    // Two rockets: a cross of both lines from `thisItem`.
    void TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem);
    // A column (row) rocket `thisItem` will blast its line; a turn starts.
    void simpleColumnBreaderDestroy(Item* thisItem, Item* otherItem);
    void simpleRowBreakerDestroy(Item* thisItem, Item* otherItem);
    // Two bombs; two X-breakers: both blast.
    void TwoBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoXBreakerDestory(Item* thisItem, Item* otherItem);
    // A rocket and a bomb, either order: the rocket grows and blasts three
    // lines; the bomb has no blast of its own.
    void ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem);
    // A rocket and an X-breaker / a bomb and an X-breaker, either order:
    // `thisItem` blasts both shapes, `otherItem` none of its own.
    void ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    void BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    // A big (med) bomb with a bomb, X-breaker, rocket, big (med) bomb or
    // coloured piece, either order: two of them both blast; a bomb,
    // X-breaker or rocket first turns its colour into its kind; then the
    // big (med) bomb blasts. Nothing with a collectible.
    void BigBombDestroy(Item* thisItem, Item* otherItem);
    void MedBombDestroy(Item* thisItem, Item* otherItem);

    // ---- tap resolution (item_tap.cpp) ----------------------------------------
    // Every frame: the neighbour caches and faces, a pending tap (`drag`),
    // then the release of `reserved` once nothing falls, flies or shoots.
    void update() override;
    void checkNeighbor();
    void getChangeSprite();
    void ResetChangeSprite(int color);
    void getChangeSpriteBoosters();
    // Resolves one tap: the partner, OnStartSwap, OnCompleteSwap, Reset.
    void getNeighbor();
    void OnStartSwap();
    void OnCompleteSwap();
    void Reset();
    void OnStartSwapBack();
    void OnCompleteSwapBack();
    // Lone-special actions of a tap.
    void SingleBooster(Item* thisItem, Item* otherItem);
    void RainbowDestroy(Item* thisItem, Item* otherItem);
    // A special piece touching another special piece on a side starts the
    // combination on the board; anything else does nothing.
    void Combine_Boosters_Destroy(Item* thisItem);
    // The charge-up of a special piece about to fire.
    void Scale();
    // Size of the piece's colour group (0 below 2) and of its special group
    // (0 when it touches no other special piece or is not special).
    int groupSize() const;
    int boosterGroupSize() const;
    // The special `next` the tap table writes for a group of `size` on
    // `receiver`; false when no row of the table matches the size.
    static bool tapRule(int size, const Item& receiver, ITEM_TYPE& out);
    // ---- end tap resolution ----------------------------------------------------

    // ---- combinations (item_combine.cpp) ----------------------------------------
    // Grow-and-blast change finished: the piece goes and a turn starts.
    void CompleteChangeToBig();
    // ---- end combinations --------------------------------------------------------

    // ---- transformations into special pieces (item_transform.cpp) ---------------
    // Plays the birth clip `Clip` from the shared piece controller; without
    // that controller or state, a short scale pop stands in for it.
    void StartAnimation(std::string Clip);
    void ChangeToMiniBombBreaker();
    void ChangeToRainbow();
    void ChangeToDirectionColRowBreaker();
    void ChangeToColRowBreaker();
    void ChangeToColBreaker();
    void ChangeToRowBreaker();
    void ChangeToHRocketBreaker();
    void ChangeToBombBreaker();
    void ChangeToMedBomb();
    void ChangeToBigBomb();
    void ChangeToXBreaker();
    void ChangeToRotorBreaker();
    void ChangeToHunterBreaker();
    void ChangeToHunter();
    void ChangeToGingerbread(int check);
    void GenerateColor(int except);
    void ChangeSpriteAndType(int itemColor);
    void SetRandomNextType();
    platform::Routine StartChangeToMiniBombBreaker();
    platform::Routine StartChangeToRainbow();
    platform::Routine StartDirectionRocket();
    // The direction change's table: orientation 0, 90, 180, 270 degrees.
    static void orientationKind(int degrees, ITEM_TYPE& kind, int& dir);
    // ---- end transformations into special pieces ---------------------------------

    // ---- obstacle transformations (item_obstacles.cpp) ---------------------------
    void ChangeToIceItem();
    void ChangeToCikoItem();
    void ChangeToBallItem();
    void ChangeToLegItem();
    void BADChangeToIceItem();
    void BAD2ChangeToIceItem();
    void BADChangeToCikoItem();
    void BADChangeToBallItem();
    void BADChangeToLegItem();
    void BAD2ChangeToLegItem();
    platform::Routine StartChangeToIceItem();
    platform::Routine StartChangeToCikoItem();
    platform::Routine StartChangeToBallItem();
    platform::Routine StartChangeToLegItem();
    platform::Routine BADStartChangeToIceItem();
    platform::Routine BAD2StartChangeToIceItem();
    platform::Routine BADStartChangeToCikoItem();
    platform::Routine BADStartChangeToBallItem();
    platform::Routine BADStartChangeToLegItem();
    platform::Routine BAD2StartChangeToLegItem();
    // ---- end obstacle transformations ---------------------------------------------

    // ---- shared by the changes in place (item_transform.cpp)
    // Hides the face renderer's object (the group-size face of a coloured piece).
    void hideFace();
    // Copies the look of the template at `path`; false when it did not load.
    bool takeLook(std::string_view path);
    platform::Routine obstacleChange(ITEM_TYPE kind, int colour, std::string path, TARGET_TYPE goal);
    // ---- end shared by the changes in place

    void onDestroy() override;

private:
    itemGrid* grid() const;
    void blast();  // the piece's own blast, by effect then by type
    void destroyAll(const std::vector<Item*>& items);
    void releaseBoosterGate();
    void giveBackCounters();
    // Visual helpers: nothing when the template or the effect pool is missing.
    // `size`: the effect's scale, the blast's width in cells over the width its template is drawn for.
    void pooledEffect(std::string_view path, bool inFront, float size = 1) const;
    void stripe(std::string_view path, float angleDegrees, bool inFront = true) const;
    void colorEffect(int colour) const;

    bool countedLeave_ = false;      // destroyingItems was raised for this piece
    bool countedDrop_ = false;       // droppingItems was raised for this piece
    bool holdsBoosterGate_ = false;  // this piece raised boosterdestroying
    bool shrinkStarted_ = false;
    bool startDone_ = false;     // OnStartDestroy ran
    bool completeDone_ = false;  // OnCompleteDestroy ran
};

void registerItem();
// Names of the tap, combination and change operations (and the board's
// routines they start), for data and delayed calls.
void registerItemActions();

}  // namespace tussle
