// A colour turned into a special kind all at once: what a colour cone does
// with a bomb, an X-breaker or a rocket beside it.
#include "board/engine/item_grid.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "shell/manager.hpp"

namespace tussle {

void Item::ChangeItemsType(int color, ITEM_TYPE changeToType) {
    itemGrid* g = grid();
    if (g == nullptr) return;
    for (Item* p : g->GetListItems()) {
        if (p == nullptr || !p->IsCookie() || p->color != color) continue;
        item_detail::spawnPooledEffect(Manager::RainbowExplosion(), p->transform().position());
        if (changeToType == ITEM_TYPE::ITEM_BOMB) {
            p->ChangeToBombBreaker();
        } else if (changeToType == ITEM_TYPE::ITEM_MINIBOMB) {
            p->startRoutine(p->StartChangeToMiniBombBreaker(), "StartChangeToMiniBombBreaker");
        } else if (isColorHunterType(changeToType)) {
            p->ChangeToHunterBreaker();
        } else if (changeToType == ITEM_TYPE::ITEM_CROSS) {
            p->ChangeToXBreaker();
        } else if (changeToType == ITEM_TYPE::ITEM_COLUMN || changeToType == ITEM_TYPE::ITEM_ROW) {
            p->ChangeToColRowBreaker();
        }
        g->changingList.emplace_back(p);
    }
    g->DestroyChangingList();
}

}  // namespace tussle
