#include "board/engine/group_sizes.hpp"

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/engine/node_matches.hpp"
#include "board/pieces/item.hpp"
#include "platform/core/world.hpp"

namespace tussle {

namespace {

// A piece whose group is the same from each of its members.
bool settledIn(const Node& cell, const Item*& piece) {
    piece = cell.item.get();
    return piece != nullptr && !piece->destroying && piece->node.get() == &cell;
}

}  // namespace

void GroupSizes::fill(const Node& anyCell) {
    const uint64_t now = platform::world().frameCount();
    if (frame_ == now) return;
    frame_ = now;
    const itemGrid* g = anyCell.grid.get();
    colour_.clear();
    booster_.clear();
    if (g == nullptr) return;
    columns_ = g->ColumnCount();
    const int rows = g->RowCount();
    const size_t cells = static_cast<size_t>(rows * columns_);
    colour_.assign(cells, -1);
    booster_.assign(cells, -1);
    // The pieces standing in their cells, looked up once. A group is what the
    // searches of FindMatches / FindMatchesBooster take from any of its
    // members: the cells joined side by side whose pieces stand there, are
    // not leaving and qualify (one colour, or any special).
    standing_.assign(cells, nullptr);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns_; ++c) {
            const Node* cell = g->GetNode(r, c);
            const Item* piece = nullptr;
            if (cell != nullptr && settledIn(*cell, piece)) standing_[static_cast<size_t>(r * columns_ + c)] = piece;
        }
    auto flood = [&](std::vector<int>& sizes, size_t from, auto qualifies) {
        members_.clear();
        stack_.clear();
        sizes[from] = 0;  // taken
        stack_.push_back(from);
        while (!stack_.empty()) {
            const size_t k = stack_.back();
            stack_.pop_back();
            members_.push_back(k);
            const int r = static_cast<int>(k) / columns_, c = static_cast<int>(k) % columns_;
            const auto visit = [&](int rr, int cc) {
                if (rr < 0 || cc < 0 || rr >= rows || cc >= columns_) return;
                const size_t n = static_cast<size_t>(rr * columns_ + cc);
                if (sizes[n] >= 0 || standing_[n] == nullptr || !qualifies(*standing_[n])) return;
                sizes[n] = 0;
                stack_.push_back(n);
            };
            visit(r, c - 1);
            visit(r, c + 1);
            visit(r - 1, c);
            visit(r + 1, c);
        }
        // A lone piece is no group: it reads 0.
        const int size = members_.size() >= 2 ? static_cast<int>(members_.size()) : 0;
        for (const size_t m : members_) sizes[m] = size;
    };
    for (size_t k = 0; k < cells; ++k) {
        const Item* piece = standing_[k];
        if (piece == nullptr) continue;
        if (colour_[k] < 0 && piece->Matchable()) {
            const int colour = piece->color;
            flood(colour_, k, [colour](const Item& p) { return p.color == colour && p.Matchable(); });
        }
        if (booster_[k] < 0 && piece->IsBooster()) flood(booster_, k, [](const Item& p) { return p.IsBooster(); });
    }
}

int GroupSizes::colour(const Node* cell) { return lookup(cell, colour_, &FindMatches); }
int GroupSizes::booster(const Node* cell) { return lookup(cell, booster_, &FindMatchesBooster); }

int GroupSizes::lookup(const Node* cell, const std::vector<int>& sizes, Finder find) {
    if (cell != nullptr) {
        fill(*cell);
        const size_t at = static_cast<size_t>(cell->i * columns_ + cell->j);
        if (at < sizes.size() && sizes[at] >= 0) return sizes[at];
    }
    return static_cast<int>(find(cell, FIND_DIRECTION::NONE, 2).size());
}

}  // namespace tussle
