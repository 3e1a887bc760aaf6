#include "friends/friend.hpp"

#include <array>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager.hpp"

namespace tussle {

platform::ComponentRef<Friend> Friend::instance;
platform::ComponentRef<BadFriend> BadFriend::instance;

namespace {

platform::Label* labelOn(platform::GameObject* obj) {
    if (obj == nullptr) return nullptr;
    auto* label = obj->getComponent<platform::Label>();
    return label != nullptr ? label : obj->getComponentInChildren<platform::Label>(true);
}

bool onBoardScene() { return Manager::instance != nullptr && Manager::instance->CurrentScene == CURRENT_SCENE::PLAY; }

}  // namespace

void Friend::awake() {
    if (!instance) instance = this;
}

void Friend::onDestroy() {
    if (instance.get() == this) instance = {};
}

int Friend::FriendColor() const {
    const int t = static_cast<int>(RequiredType);
    const int first = static_cast<int>(ITEM_TYPE::BlueBox);
    return t >= first && t < first + 6 ? t - first + 1 : 0;
}

bool Friend::Charged() const {
    const platform::TypeInfo* info = platform::registry().find("Friend");
    const bool canShoot = info != nullptr && info->method("ShootFriend") != nullptr;
    return canShoot && CurruentItemNumber >= AttackRequiedItemNumber;
}

void Friend::UpdateState() {
    FriendsManager* roster = FriendsManager::instance;
    if (roster == nullptr || roster->Stage == FriendsManager::STAGE_FRIEND::LOBBY) return;
    itemGrid* board = itemGrid::instance;
    if (onBoardScene() && board != nullptr && board->state != GAME_STATE::OPENING_POPUP) {
        if (const FriendsSector* record = roster->FriendRecord(FrndIndex))
            if (const FriendPowerRankSector* rank = record->RankEntry(FriendPowerRank))
                AttackRequiedItemNumber = rank->AttackRequiedItemNumber;
        CounterImage = board->Counter;
        RequiredBoxNumber = board->RequiredBoxNumber;
        if (platform::GameObject* figure = roster->SelectedFriend.get())
            if (auto* animator = figure->getComponent<platform::Animator>()) animator->play("f1");
        if (platform::GameObject* bar = CounterImage.get())
            if (auto* image = bar->getComponent<platform::Image>()) image->setFillAmount(0);
        CurruentItemNumber = 0;
        if (platform::Label* text = labelOn(RequiredBoxNumber.get()))
            text->setText("0/" + std::to_string(AttackRequiedItemNumber));
    }
    if (roster->SelectedFriend) UpdatePowerObjeList();
}

void Friend::UpdatePowerObjeList() { startRoutine(StartUpdatePowerObjeList(), "StartUpdatePowerObjeList"); }

platform::Routine Friend::StartUpdatePowerObjeList() {
    for (platform::ObjectRef& icon : FriendPowerObjeList)
        if (platform::GameObject* obj = icon.get()) platform::world().destroy(obj);
    co_await platform::endOfFrame();
    FriendPowerObjeList.clear();
    co_await platform::endOfFrame();

    static constexpr std::array<const char*, 6> kColourBlocks = {"Itemsimg/bluebox",   "Itemsimg/greenbox",
                                                                 "Itemsimg/orangebox", "Itemsimg/purplebox",
                                                                 "Itemsimg/redbox",    "Itemsimg/yellowbox"};
    if (const int colour = FriendColor(); colour != 0) {
        if (StageLoader* level = StageLoader::Get()) level->FriendBlockColorNumber = colour;
        itemGrid* board = itemGrid::instance;
        if (onBoardScene() && board != nullptr)
            if (platform::GameObject* block = board->Block.get()) {
                const std::string sprite = templateSprite(kColourBlocks[static_cast<size_t>(colour - 1)]);
                if (auto* r = block->getComponent<platform::SpriteRenderer>()) r->setSprite(sprite);
                else if (auto* image = block->getComponent<platform::Image>()) image->setSprite(sprite);
            }
    }
    co_await platform::endOfFrame();

    if (FriendsManager* roster = FriendsManager::instance)
        roster->CreatePowerList(FriendPowerRank, FrndIndex, FriendPowerObjeList);
    co_await platform::endOfFrame();
    if (FriendsManager* roster = FriendsManager::instance)
        if (platform::GameObject* shelf = platform::world().find("PowerImage"))
            roster->StartCreatePowerImage(shelf, FriendPowerObjeList);
}

void BadFriend::awake() {
    if (!instance) instance = this;
}

void BadFriend::onDestroy() {
    if (instance.get() == this) instance = {};
}

void registerFriend() {
    platform::registry()
        .add<Friend>("Friend")
        .field("FrndIndex", &Friend::FrndIndex)
        .field("id", &Friend::id)
        .field("FriendPowerRank", &Friend::FriendPowerRank)
        .field("Intelligence", &Friend::Intelligence)
        .field("RequiredType", &Friend::RequiredType)
        .field("CurruentItemNumber", &Friend::CurruentItemNumber)
        .field("AttackRequiedItemNumber", &Friend::AttackRequiedItemNumber)
        .method("UpdateState", &Friend::UpdateState)
        .method("UpdatePowerObjeList", &Friend::UpdatePowerObjeList)
        .routine("StartUpdatePowerObjeList", &Friend::StartUpdatePowerObjeList);
    platform::registry()
        .add<PowerObje>("PowerObje")
        .field("PowerValue", &PowerObje::PowerValue)
        .field("powerType", &PowerObje::powerType)
        .field("badpowerType", &PowerObje::badpowerType);
    platform::registry()
        .add<BadFriend>("BadFriend")
        .field("FrndIndex", &BadFriend::FrndIndex)
        .field("frekans", &BadFriend::frekans)
        .field("BadFriendForceSectors", &BadFriend::BadFriendForceSectors);
}

}  // namespace tussle
