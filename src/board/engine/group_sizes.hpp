#pragma once
// The group sizes the pieces' faces show, worked out for the whole board once
// per frame instead of one flood fill per piece per frame.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tussle {

class Node;
class Item;
enum class FIND_DIRECTION : int;

// Each group is found once and its size given to every member: from any
// member that is not leaving and stands in its cell the fill finds the same
// pieces. Cells whose piece is leaving or not standing in its cell are asked
// one by one. Sizes are those of FindMatches / FindMatchesBooster with a
// minimum of 2 (a lone piece reads 0).
class GroupSizes {
public:
    int colour(const Node* cell);
    int booster(const Node* cell);
    // The board changed within the frame (a tap): the next question fills again.
    void forget() { frame_ = kNever; }

private:
    static constexpr uint64_t kNever = UINT64_MAX;
    using Finder = std::vector<Item*> (*)(const Node*, FIND_DIRECTION, int);
    int lookup(const Node* cell, const std::vector<int>& sizes, Finder find);
    void fill(const Node& anyCell);
    uint64_t frame_ = kNever;
    int columns_ = 0;
    std::vector<int> colour_, booster_;  // by cell index i × columns + j; -1: ask one by one
    std::vector<const Item*> standing_;  // the filling's scratch, kept to spare allocations
    std::vector<size_t> members_, stack_;
};

}  // namespace tussle
