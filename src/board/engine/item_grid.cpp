#include "board/engine/item_grid.hpp"

#include <algorithm>

#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "services/audio_manager.hpp"
#include "board/pieces/stage_loader.hpp"
#include "economy/ui_top.hpp"
#include "friends/friend.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/random.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

namespace tussle {

itemGrid* itemGrid::instance = nullptr;

void itemGrid::awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        platform::world().destroy(&gameObject());
    }
}

void itemGrid::onDestroy() {
    if (instance == this) instance = nullptr;
}

void itemGrid::setQuest(int& slot, int value) {
    slot = value;
    if (GameData::instance != nullptr) ++GameData::instance->WinQuestAmount;
}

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
    const StageLoader* level = StageLoader::Get();
    return level != nullptr ? level->column : 0;
}

int itemGrid::RowCount() const {
    const StageLoader* level = StageLoader::Get();
    return level != nullptr ? level->row : 0;
}

platform::Vec3 itemGrid::CalculateFirstNodePosition() const {
    const float c = NodeSize();
    return {-(ColumnCount() - 1) * c * 0.5f, (RowCount() - 1) * c * 0.5f - 1.0f, 0};
}

platform::Vec3 itemGrid::NodeLocalPosition(int i, int j) {
    if (firstNodePosition == platform::Vec3{0, 0, 0}) firstNodePosition = CalculateFirstNodePosition();
    const float c = NodeSize();
    return {firstNodePosition.x + c * j, firstNodePosition.y - c * i, 0};
}

Node* itemGrid::GetNode(int row, int column) const {
    const int columns = ColumnCount();
    if (row < 0 || column < 0 || row >= RowCount() || column >= columns) return nullptr;
    const size_t index = static_cast<size_t>(column + row * columns);
    return index < nodes.size() ? nodes[index].get() : nullptr;
}

// ---- piece lists -------------------------------------------------------------------------------

Item* itemGrid::itemAt(int row, int column) const {
    const Node* n = GetNode(row, column);
    return n != nullptr ? n->item.get() : nullptr;
}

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

std::vector<Item*> itemGrid::itemsInBlock(const Node* node, int top, int bottom, int left, int right) const {
    std::vector<Item*> out;
    if (node == nullptr) return out;
    for (int r = node->i + top; r <= node->i + bottom; ++r)
        for (int c = node->j + left; c <= node->j + right; ++c)
            if (GetNode(r, c) != nullptr) out.push_back(itemAt(r, c));
    return out;
}

std::vector<Item*> itemGrid::ItemAround(const Node* node) const { return itemsInBlock(node, -1, 1, -1, 1); }
std::vector<Item*> itemGrid::ItemAroundMed(const Node* node) const { return itemsInBlock(node, -2, 1, -2, 1); }
std::vector<Item*> itemGrid::ItemAroundBig(const Node* node) const { return itemsInBlock(node, -2, 2, -2, 2); }
std::vector<Item*> itemGrid::ItemAroundGiant(const Node* node) const { return itemsInBlock(node, -3, 2, -3, 2); }
std::vector<Item*> itemGrid::ItemAroundMegaGiant(const Node* node) const {
    return itemsInBlock(node, -4, 2, -4, 2);
}

std::vector<Item*> itemGrid::ItemAroundMini(const Node* node) const {
    std::vector<Item*> out;
    if (node == nullptr) return out;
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
        const int d = r < node->i ? node->i - r : r - node->i;
        add(r, node->j - d);
        if (d != 0) add(r, node->j + d);
    }
    return out;
}

std::vector<Item*> itemGrid::XColumnItems(int column, int row) const {
    std::vector<Item*> out;
    for (int r = 0; r < row && r < RowCount(); ++r)
        if (GetNode(r, column) != nullptr) out.push_back(itemAt(r, column));
    return out;
}

std::vector<Item*> itemGrid::XColumnDownItems(int column, int row) const {
    std::vector<Item*> out;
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

int itemGrid::openSlot(TARGET_TYPE type, int color) const {
    const StageLoader* level = StageLoader::Get();
    if (level == nullptr || type == TARGET_TYPE::NONE || type == TARGET_TYPE::SCORE ||
        type == TARGET_TYPE::BAD_FRIEND)
        return 0;
    const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
    const int colors[4] = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
    const int left[4] = {target1Left, target2Left, target3Left, target4Left};
    for (int s = 0; s < 4; ++s)
        if (types[s] == type && (type != TARGET_TYPE::ITEM || colors[s] == color) && left[s] > 0) return s + 1;
    return 0;
}

void itemGrid::CollectItem(Item* item) { collectPiece(item); }

void itemGrid::CollectItemFriend(Item* item) {
    const StageLoader* level = StageLoader::Get();
    if (item == nullptr || level == nullptr || !item->IsCookie() || item->color != level->FriendBlockColorNumber)
        return;
    if (tussle::Friend* f = Friend.get()) ++f->CurruentItemNumber;
}

void itemGrid::DestroyNeighborItems(Item* item) { destroyNeighbours(item); }

void itemGrid::BalanceBoard() { ++balanceRequests_; }

// ---- rotor flights ---------------------------------------------------------------------------------

int itemGrid::ReserveRotorId() {
    std::vector<int> free;
    for (int id = 0; id < kRotorIds; ++id)
        if (std::find(FlyingRotorList.begin(), FlyingRotorList.end(), id) == FlyingRotorList.end()) free.push_back(id);
    if (free.empty()) return -1;
    // A held draw is drawn again among the free ids: every free id stays equally likely.
    int id = platform::gameplayRandom().range(0, kRotorIds);
    if (std::find(free.begin(), free.end(), id) == free.end())
        id = free[static_cast<size_t>(platform::gameplayRandom().range(0, static_cast<int>(free.size())))];
    FlyingRotorList.push_back(id);
    return id;
}

void itemGrid::ReleaseRotorId(int id) {
    const auto it = std::find(FlyingRotorList.begin(), FlyingRotorList.end(), id);
    if (it != FlyingRotorList.end()) FlyingRotorList.erase(it);
}

void itemGrid::StartFlyToRotor(int id, Item* item, ITEM_TYPE KomsuItemsType, bool HRocket) {
    startRoutine(FlyToRotor(id, platform::ComponentRef<Item>(item), KomsuItemsType, HRocket), "FlyToRotor");
}

namespace {

std::string_view flightTemplate(ITEM_TYPE carried, bool hrocket) {
    switch (carried) {
    case ITEM_TYPE::ITEM_BOMB: return Manager::ItemRotor_Bomb_Flying();
    case ITEM_TYPE::ITEM_MINIBOMB: return Manager::ItemRotor_Mini_Bomb_Flying();
    case ITEM_TYPE::ITEM_BIGBOMB: return Manager::ItemRotor_Bigomb_Flying();
    case ITEM_TYPE::ITEM_MEDBOMB: return Manager::ItemRotor_MedBomb_Flying();
    case ITEM_TYPE::ITEM_CROSS: return Manager::ItemRotor_XCross_Flying();
    case ITEM_TYPE::ITEM_COLUMN:
    case ITEM_TYPE::ITEM_ROW: return hrocket ? Manager::ItemRotor_HRocket_Flying() : Manager::ItemRotor_Rocket_Flying();
    case ITEM_TYPE::ITEM_HROCKET: return Manager::ItemRotor_HRocket_Flying();
    default: return Manager::ItemRotorFlying();
    }
}

void carriedBlast(Item& target, ITEM_TYPE carried) {
    switch (carried) {
    case ITEM_TYPE::ITEM_BOMB: target.BombBreakerExplosion(); break;
    case ITEM_TYPE::ITEM_MINIBOMB: target.MiniBombBreakerExplosion(); break;
    case ITEM_TYPE::ITEM_BIGBOMB: target.BigBombExplosion(); break;
    case ITEM_TYPE::ITEM_MEDBOMB: target.MedBombExplosion(); break;
    case ITEM_TYPE::ITEM_CROSS: target.XBreakerExplosion(); break;
    case ITEM_TYPE::ITEM_COLUMN:
    case ITEM_TYPE::ITEM_HROCKET: target.ColumnBreakerExplosion(); break;
    case ITEM_TYPE::ITEM_ROW: target.RowBreakerExplosion(); break;
    default: target.Destroy(false); break;
    }
}

Item* pickRandom(const std::vector<Item*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(platform::gameplayRandom().range(0, static_cast<int>(list.size())))];
}

bool acceptable(const Item* p) { return p != nullptr && !p->reserved && !p->IsCollectible(); }

}  // namespace

Item* itemGrid::chooseRotorTarget() {
    const StageLoader* level = StageLoader::Get();
    const std::vector<Item*> free = GetListItemsNotReserved();
    std::vector<Item*> goals, underToys, friendColour, obstacles;
    for (Item* p : free) {
        bool goal = false;
        if (level != nullptr) {
            const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type,
                                          level->target4Type};
            const int colors[4] = {level->target1Color, level->target2Color, level->target3Color,
                                   level->target4Color};
            const int left[4] = {target1Left, target2Left, target3Left, target4Left};
            const bool obstacle[4] = {p->Target1Obstacle(), p->Target2Obstacle(), p->Target3Obstacle(),
                                      p->Target4Obstacle()};
            for (int s = 0; s < 4 && !goal; ++s)
                goal = GoalCounts(s + 1) && left[s] > 0 && ((isColor(colors[s]) && p->color == colors[s] &&
                                        types[s] != TARGET_TYPE::COLLECTIBLE &&
                                        types[s] != TARGET_TYPE::ROCKET) ||
                                       obstacle[s]);
            if (isColor(level->FriendBlockColorNumber) && p->color == level->FriendBlockColorNumber)
                friendColour.push_back(p);
        }
        if (goal) goals.push_back(p);
        const Node* cell = p->node.get();
        const bool onLayer = cell != nullptr && ((cell->waffle && !p->IsCollectible()) || cell->cage);
        if (p->Obstacle() || onLayer) obstacles.push_back(p);
    }
    for (Item* toy : GetListItems()) {
        if (toy == nullptr || !toy->IsCollectible() || !toy->node) continue;
        for (int r = toy->node->i + 1; r < RowCount(); ++r)
            if (Item* p = itemAt(r, toy->node->j); p != nullptr && !p->IsCollectible() &&
                                                   std::find(free.begin(), free.end(), p) != free.end())
                underToys.push_back(p);
    }

    Item* chosen = nullptr;
    const int leftBySlot[4] = {target1Left, target2Left, target3Left, target4Left};
    bool goalsDone = true;
    for (int s = 0; s < 4; ++s)
        if (GoalCounts(s + 1) && leftBySlot[s] != 0) goalsDone = false;
    if (!goals.empty()) {
        chosen = pickRandom(goals);
        if (!acceptable(chosen)) chosen = nullptr;
    } else if (!underToys.empty()) {
        const auto it = std::find_if(underToys.begin(), underToys.end(), acceptable);
        chosen = it != underToys.end() ? *it : nullptr;
    } else if (goalsDone && !GameOver && !friendColour.empty()) {
        chosen = pickRandom(friendColour);
        if (!acceptable(chosen)) chosen = nullptr;
    } else if (!obstacles.empty()) {
        chosen = pickRandom(obstacles);
        if (!acceptable(chosen)) chosen = nullptr;
    } else if (!nodes.empty() && (GameOver || flyingRotorItems > 15)) {
        const auto all = GetListItems();
        chosen = pickRandom(all);
        if (chosen == nullptr || chosen->reserved || !chosen->IsCookie()) chosen = nullptr;
    }
    if (chosen != nullptr) chosen->reserved = true;
    return chosen;
}

platform::Routine itemGrid::FlyToRotor(int id, platform::ComponentRef<Item> item, ITEM_TYPE KomsuItemsType,
                                       bool HRocket) {
    co_await platform::fixedStep();
    Item* rotor = item.get();
    if (rotor == nullptr) {
        ReleaseRotorId(id);
        co_return;
    }

    // The rotor on the board shrinks away while its flying copy lifts off.
    platform::ObjectRef fly = platform::world().instantiate(flightTemplate(KomsuItemsType, HRocket));
    if (platform::GameObject* f = fly.get()) f->transform().setPosition(rotor->transform().position());
    rotor->StartShrink(item_detail::tuning().destroyTime, platform::Ease::InBack);
    if (platform::GameObject* f = fly.get())
        platform::tweens().scaleTo(f, {2.5f, 2.5f, 1}, 1.0f).ease(platform::Ease::InOutBack);
    co_await platform::waitSeconds(0.5f);
    if (platform::GameObject* f = fly.get())
        platform::tweens().scaleTo(f, {1, 1, 1}, 1.0f).ease(platform::Ease::InOutBack);
    ++flyingRotorItems;
    AudioManager::Play(&AudioManager::CollectTargetAudio);

    // A rotor without a target, or whose target went meanwhile, keeps
    // waiting in the air and looks again.
    platform::ComponentRef<Item> target;
    while (true) {
        target = chooseRotorTarget();
        if (!target) {
            co_await platform::waitSeconds(0.5f);
            continue;
        }
        co_await platform::endOfFrame();
        if (platform::GameObject* f = fly.get(); f != nullptr && target)
            platform::tweens().moveTo(f, target->transform().position(), 0.8f).ease(platform::Ease::OutQuad);
        co_await platform::waitSeconds(0.8f);
        while (shooting) co_await platform::nextFrame();
        if (target) break;
    }

    rotorShooting = true;
    carriedBlast(*target, KomsuItemsType);
    ReleaseRotorId(id);
    AudioManager::Play(&AudioManager::RotorCarpmaSound);
    co_await platform::endOfFrame();
    rotorShooting = false;
    if (platform::GameObject* f = fly.get()) platform::world().destroy(f);
    --flyingRotorItems;
    // The blast emptied cells: with no turn running, one settles the board
    // and asks the level-end decision, so a last goal taken by a rotor counts.
    if (!GameOver && matching == 0) FindMatches();
}

// ---- registration ------------------------------------------------------------------------------------

void registerItemGrid() {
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
