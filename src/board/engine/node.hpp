#pragma once
// Node: one cell of the board. It knows its row `i` (0 at the top) and
// column `j`, its floor, the piece standing in it and the waffle and cage
// layers on it. A piece and its cell point at each other (`item` here,
// `Item::node` there), and the piece's object is a child of the cell's.
//
// Cells reach their neighbours through the board (itemGrid::GetNode), so a
// neighbour outside the board is none.
#include <string>
#include <string_view>
#include <vector>

#include "board/pieces/item_types.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class itemGrid;
class Tile;
class Item;
class Waffle;
class Cage;

class Node : public platform::Component {
public:
    platform::ComponentRef<itemGrid> grid;
    platform::ComponentRef<Tile> tile;
    platform::ComponentRef<Item> item;
    platform::ComponentRef<Waffle> waffle;
    platform::ComponentRef<Cage> cage;
    int i = 0;  // row, 0 at the top
    int j = 0;  // column, 0 at the left

    // Neighbour cells, none outside the board (or without a board).
    Node* LeftNeighbor() const;
    Node* RightNeighbor() const;
    Node* TopNeighbor() const;
    Node* BottomNeighbor() const;
    Node* TopLeftNeighbor() const;
    Node* TopRightNeighbor() const;
    Node* BottomLeftNeighbor() const;
    Node* BottomRightNeighbor() const;

    Node* LeftKomsu() const { return LeftNeighbor(); }
    Node* RightKomsu() const { return RightNeighbor(); }
    Node* TopKomsu() const { return TopNeighbor(); }
    Node* BottomKomsu() const { return BottomNeighbor(); }
    int OrderOnBoard() const;
    // A light or dark floor: the cell holds a piece.
    bool CanStoreItem() const;
    // Any floor but NONE: pieces pass.
    bool CanGoThrough() const;

    // ---- refill
    // The cell holds a piece and every cell above it is passable and holds no fixed piece.
    bool CanGenerateNewItem() const;
    // The cell whose piece slides into this empty one, or none.
    Node* GetSourceNode() const;
    // Positions from this cell up to the cell next to the source.
    std::vector<platform::Vec3> GetMovePath() const;
    platform::Vec3 position() const;  // the cell position on the board

    void GenerateRandomCookie() { GenerateItem(ITEM_TYPE::ITEM_RAMDOM); }
    void GenerateRandomGingerbread() { GenerateItem(ITEM_TYPE::ROCKET_RANDOM); }
    void GenerateRandomRockCandy() { GenerateItem(ITEM_TYPE::ROCK_CANDY_RANDOM); }

    // The cell factory: makes a piece of `type` in this cell and links the two.
    // Random kinds are drawn with the level's weights; kinds that no template
    // stands for make nothing and leave `item` as it was.
    void GenerateItem(ITEM_TYPE type);
    // A plain piece, blocker, rocket toy or collectible (no pop-in); none
    // for other kinds or when the template is missing.
    Item* InstantiateItem(ITEM_TYPE type);
    // A special piece with its birth clip (no pop-in); none for other kinds.
    Item* InstantiateBoosterItem(ITEM_TYPE type);
    // The pop-in of the cell's new special piece.
    void StartGenerateItem();

    // One waffle layer under a blasting coloured or special piece goes.
    void WaffleExplode();
    // The cage takes the hit meant for the piece it holds: a level cage goes,
    // a two-layer bad-friend cage loses one layer, a one-layer one goes.
    // The caged piece can be hit again after Manager::destroyTime.
    void CageExplode();
};

// The template path of a piece kind in the level's skin (`stage`, skin
// periods from the level loader); empty for kinds the factory does not make.
std::string itemTemplatePath(ITEM_TYPE type);

// The sprite a template shows: its own renderer's, else the first renderer
// below it, else (figures drawn as UI) the first image below it; empty when
// the template does not load.
std::string templateSprite(std::string_view path);

void registerNode();

}  // namespace tussle
