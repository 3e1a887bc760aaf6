/*
 * Runs the charge and attack cycle of the player's friend on the board. UpdateState empties the
 * charge and reads its cost from the friend's rank; ShootFriend checks the charge and the board,
 * then starts AddBooster, which pays the cost, sends power flights to pieces picked by
 * SelectCookies and ends with a bullet at the bad friend. Board and roster are reached through
 * singletons that may be null, and the routines span many frames, so both are tested again after
 * waits. The icons built by StartUpdatePowerObjeList must exist before an attack, because each
 * flight starts from an icon of the matching power.
 */
#include "friends/friend.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/item.hpp"
#include "board/pieces/item_internal.hpp"
#include "board/pieces/stage_loader.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

platform::ComponentRef<Friend> Friend::instance;
platform::ComponentRef<BadFriend> BadFriend::instance;

namespace {

// Looks on the object first and then among its children, so a label may sit at either place. A
// null object gives null, which lets callers pass an unresolved reference straight in.
platform::Label* labelOn(platform::GameObject* obj) {
    if (obj == nullptr) return nullptr;
    auto* label = obj->getComponent<platform::Label>();
    return label != nullptr ? label : obj->getComponentInChildren<platform::Label>(true);
}

bool onBoardScene() { return Manager::instance != nullptr && Manager::instance->CurrentScene == CURRENT_SCENE::PLAY; }

}  // namespace

// A second friend created while one is alive leaves the slot alone, so instance does not jump
// between figures.
void Friend::awake() {
    if (!instance) instance = this;
}

void Friend::onDestroy() {
    // Cleared only by the friend that holds it; otherwise destroying a second figure would
    // unregister the live one.
    if (instance.get() == this) instance = {};
    if (onBoardScene())
        if (itemGrid* board = itemGrid::instance) board->ReadyFriend = false;
    // The icons are objects of their own, so they are destroyed here together with the friend that
    // lists them.
    for (platform::ObjectRef& icon : FriendPowerObjeList)
        if (platform::GameObject* obj = icon.get()) platform::world().destroy(obj);
}

int Friend::FriendColor() const {
    const int t = static_cast<int>(RequiredType);
    const int first = static_cast<int>(ITEM_TYPE::BlueBox);
    // Relies on the six coloured types being consecutive in ITEM_TYPE, starting at BlueBox.
    // BlueBox gives 1 and the type two places after it gives 3; a type outside the six gives 0,
    // which callers take as no colour.
    return t >= first && t < first + 6 ? t - first + 1 : 0;
}

bool Friend::Charged() const { return CurruentItemNumber >= AttackRequiedItemNumber; }

// ---- the charge and the attack ------------------------------------------------------------------------

void Friend::FriendBar(float) {
    itemGrid* board = itemGrid::instance;
    platform::Image* bar = nullptr;
    if (platform::GameObject* obj = CounterImage.get()) bar = obj->getComponent<platform::Image>();
    platform::Label* text = labelOn(RequiredBoxNumber.get());
    // Once the game is over the charge no longer matters: the bar is shown full and the text is
    // blanked, whatever the count.
    if (board != nullptr && board->GameOver) {
        if (bar != nullptr) bar->setFillAmount(1);
        if (text != nullptr) text->setText("");
        return;
    }
    // The bar only shows the charge: the attack alone takes charge off, so a
    // full charge is never spent without an attack.
    const int required = std::max(1, AttackRequiedItemNumber);
    // The divisor is at least 1, so a requirement of zero cannot divide by zero. With a charge of
    // 27 and a requirement of 18 the ratio 1.5 is cut to a full bar, while the text still reads
    // 27/18.
    if (bar != nullptr)
        bar->setFillAmount(std::min(1.0f, static_cast<float>(CurruentItemNumber) / static_cast<float>(required)));
    if (text != nullptr)
        text->setText(std::to_string(CurruentItemNumber) + "/" + std::to_string(AttackRequiedItemNumber));
}

namespace {

// Whether the friend may attack now. A dead friend's turns keep lockSwap
// raised to hold the player's input; that hold must not hold the friend's
// last attacks too, or a charged dead friend would wait for ever.
bool readyForAttack(itemGrid& board) {
    if (board.ReadyBoard()) return true;
    // Only a dead friend's raised lock is worth looking past. In the other cases the first answer
    // stands and the attack has to wait.
    if (!board.FriendDead || !board.lockSwap) return false;
    // The lock is lowered just for this one question and raised again before returning, so the
    // player's input stays held throughout.
    board.lockSwap = false;
    const bool ready = board.ReadyBoard();
    board.lockSwap = true;
    return ready;
}

}  // namespace

void Friend::ShootFriend() {
    itemGrid* board = itemGrid::instance;
    if (!onBoardScene() || board == nullptr || !Charged()) return;
    // No charge is taken here. A request on a busy board therefore costs nothing, and the friend
    // is still charged when it is asked again.
    if (readyForAttack(*board)) startRoutine(AddBooster(), "AddBooster");
    else board->FindMatches();
}

// AddBooster calls this from the landing callback of a flight, so a piece keeps its old kind until
// the icon arrives. The switch has no default: a new POWER_TYPE without a case here would leave
// the piece unchanged.
void applyPower(Item& piece, POWER_TYPE power) {
    switch (power) {
    case POWER_TYPE::MiniBomb: piece.ChangeToMiniBombBreaker(); break;
    case POWER_TYPE::Rocket: piece.ChangeToColRowBreaker(); break;
    case POWER_TYPE::HRocket: piece.ChangeToHRocketBreaker(); break;
    case POWER_TYPE::Bomb: piece.ChangeToBombBreaker(); break;
    case POWER_TYPE::MedBomb: piece.ChangeToMedBomb(); break;
    case POWER_TYPE::BigBomb: piece.ChangeToBigBomb(); break;
    case POWER_TYPE::Cross: piece.ChangeToXBreaker(); break;
    case POWER_TYPE::ColorHunter: piece.ChangeToHunterBreaker(); break;
    case POWER_TYPE::Rotor: piece.ChangeToRotorBreaker(); break;
    case POWER_TYPE::NONE: break;
    }
}

platform::Routine Friend::AddBooster() {
    itemGrid* board = itemGrid::instance;
    if (board == nullptr) co_return;
    // The board can be destroyed during any of the waits below, for instance when the scene
    // changes. The reference then tests false, whereas the raw pointer would dangle.
    const platform::ComponentRef<itemGrid> boardRef(board);
    // Stays raised for the whole attack and is lowered just before the closing FindMatches.
    board->shooting = true;
    while (boardRef && boardRef->droppingItems > 0) co_await platform::nextFrame();
    while (boardRef && boardRef->flyingItems > 0) co_await platform::nextFrame();
    if (!boardRef) co_return;

    // The cost is paid after the waits, once nothing drops or flies. It is subtracted rather than
    // reset, so a surplus carries over: a charge of 25 at a cost of 18 leaves 7 towards the next
    // attack.
    CurruentItemNumber -= AttackRequiedItemNumber;
    FriendBar(0);
    FriendsManager* roster = FriendsManager::instance;
    platform::GameObject* figure = roster != nullptr ? roster->SelectedFriend.get() : nullptr;
    if (figure != nullptr)
        if (auto* animator = figure->getComponent<platform::Animator>()) animator->play("f1_Force");
    // The burst rises from the figure's middle, in front of it.
    const platform::Vec3 at = platform::worldPointOf(&gameObject()) + platform::Vec3{0, 0.8f, -2};
    // The sounds depend on the effect: when no effect could be spawned, the attack goes on
    // silently.
    if (item_detail::spawnPooledEffect(Manager::ForceExplosion(), at) != nullptr) {
        AudioManager::Play(&AudioManager::FriendAtackSound);
        AudioManager::Play(&AudioManager::FriendAtackFxSound);
    }

    // A copy of the rank's list, so the loop over it does not depend on the roster's records
    // staying in place across the waits. With no record or rank it stays empty, and the attack
    // goes straight to the bullet.
    std::vector<ForceSector> powers;
    if (roster != nullptr)
        if (const FriendsSector* record = roster->FriendRecord(FrndIndex))
            if (const FriendPowerRankSector* rank = record->RankEntry(FriendPowerRank)) powers = rank->ForceSectors;
    for (const ForceSector& power : powers) {
        if (power.Force == POWER_TYPE::NONE) continue;
        // Value is the number of pieces this power changes. A Rocket sector with a Value of 3
        // makes three separate picks, each with its own flight and a pause of about 0.2 seconds
        // after it.
        for (int n = 0; n < power.Value; ++n) {
            // Held as a reference because the piece may be gone by the end of the frame or before
            // the icon lands. It is also empty when SelectCookies finds nothing, and then this
            // count passes without a flight.
            const platform::ComponentRef<Item> chosen(SelectCookies(Intelligence));
            co_await platform::endOfFrame();
            if (!boardRef) co_return;
            for (const platform::ObjectRef& iconRef : FriendPowerObjeList) {
                platform::GameObject* icon = iconRef.get();
                const PowerObje* obje = icon != nullptr ? icon->getComponent<PowerObje>() : nullptr;
                if (obje == nullptr || obje->powerType != power.Force) continue;
                Item* piece = chosen.get();
                // Also stops a second icon of the same power from flying to this piece: the first
                // match reserves it, so later icons in the list fall through here.
                if (piece == nullptr || piece->reserved) continue;
                // Reserving at launch keeps SelectCookies from picking the same piece for the next
                // count while this flight is still under way.
                piece->reserved = true;
                const POWER_TYPE kind = power.Force;
                // The callback captures the reference and the power by value, since it runs after
                // this loop has moved on. A piece destroyed during the flight is skipped.
                boardRef->CollectItemPower(icon, &piece->gameObject(), [chosen, kind] {
                    if (Item* p = chosen.get()) applyPower(*p, kind);
                });
            }
            co_await platform::endOfFrame();
            co_await platform::waitSeconds(0.2f);
        }
        co_await platform::endOfFrame();
        co_await platform::waitSeconds(0.2f);
    }

    // The figure is looked up again because the pointer taken before the waits may no longer be
    // valid.
    if (platform::GameObject* f = roster != nullptr ? roster->SelectedFriend.get() : nullptr)
        if (auto* animator = f->getComponent<platform::Animator>()) animator->play("f1");
    co_await platform::endOfFrame();
    co_await platform::waitSeconds(0.2f);
    if (!boardRef) co_return;
    // A dead bad friend gets no bullet, but the turn is still handed back below.
    if (!boardRef->BadFriendDead) {
        std::string bullet;
        if (const PopupManager* popups = PopupManager::instance) bullet = templateSprite(popups->Bullet2);
        boardRef->AttackToFriend(boardRef->target5.get(), 6, boardRef->FriendAttackAmount(), bullet);
    }
    // Lowered before FindMatches, so that the turn it runs sees the attack as finished.
    boardRef->shooting = false;
    boardRef->FindMatches();
    FriendBar(0);
}

// Sorts the board's unreserved pieces into lists, then tries a guided pick next to an interesting
// piece or falls back to a random one. It runs without waiting, so the lists stay true for all
// attempts.
Item* Friend::SelectCookies(int intelligence) {
    itemGrid* board = itemGrid::instance;
    const StageLoader* level = StageLoader::Get();
    if (board == nullptr) return nullptr;
    // The level's friend colour is written by StartUpdatePowerObjeList from FriendColor.
    const int friendColour = level != nullptr ? level->FriendBlockColorNumber : 0;
    const int goalColours[4] = {level != nullptr ? level->target1Color : -1,
                                level != nullptr ? level->target2Color : -1,
                                level != nullptr ? level->target3Color : -1,
                                level != nullptr ? level->target4Color : -1};
    const auto goalColour = [&](int c) {
        return std::find(std::begin(goalColours), std::end(goalColours), c) != std::end(goalColours);
    };

    // C holds the unreserved cookies, S the boosters, K the collectibles, G the cookies in a goal
    // colour and F those in the friend colour. G and F are subsets of C, and one cookie can be in
    // both.
    std::vector<Item*> C, S, K, G, F;
    for (Item* p : board->GetListItems()) {
        if (p == nullptr || p->reserved) continue;
        if (p->IsCookie()) C.push_back(p);
        if (p->IsBooster()) S.push_back(p);
        if (p->IsCollectible()) K.push_back(p);
        if (p->IsCookie() && goalColour(p->color)) G.push_back(p);
        if (p->IsCookie() && p->color == friendColour) F.push_back(p);
    }
    const auto in = [](const std::vector<Item*>& list, const Item* p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    const auto candidate = [](const Item* p) {
        return p != nullptr && !p->reserved && p->IsCookie() && !p->IsCageWaffle();
    };
    const auto free = [](const Item* p) { return p != nullptr && !p->reserved && !p->IsCageWaffle(); };
    // Checks left, right, top and bottom in that order and returns the first usable cookie that
    // skip does not reject, or null.
    const auto firstNeighbour = [&](const Item* of, auto skip) -> Item* {
        for (const platform::ComponentRef<Item>* side :
             {&of->komsuNodeLeft, &of->komsuNodeRight, &of->komsuNodeTop, &of->komsuNodeBottom}) {
            Item* n = side->get();
            if (candidate(n) && !skip(n)) return n;
        }
        return nullptr;
    };

    // Each attempt draws anew; with no free coloured piece at all the
    // attempts give up and no piece is chosen.
    for (int attempt = 0; attempt < kSelectAttempts; ++attempt) {
        platform::Random& random = platform::gameplayRandom();
        // The upper bound is excluded, so r runs from 1 to 199. An intelligence of 50 passes on 50
        // of the 199 values, 0 never passes and 199 or more always does.
        const int r = random.range(1, 200);
        Item* P = C.empty() ? nullptr : C[static_cast<size_t>(random.range(0, static_cast<int>(C.size())))];
        platform::logInfo("AI RandomSeed = " + std::to_string(r) + " Iq : " + std::to_string(intelligence));
        if (intelligence >= r && !(S.empty() && K.empty() && G.empty() && F.empty())) {
            Item* chosen = nullptr;
            // The order is a strict priority: a cookie beside a booster, below a collectible,
            // beside a goal cookie, beside a friend coloured one. Only the first filled list
            // counts, and only its first piece. If a booster has no usable neighbour, the
            // collectibles are not tried and the random P decides.
            if (!S.empty()) chosen = firstNeighbour(S.front(), [](const Item*) { return false; });
            else if (!K.empty()) {
                Item* below = K.front()->komsuNodeBottom.get();
                chosen = candidate(below) ? below : nullptr;
            } else if (!G.empty()) chosen = firstNeighbour(G.front(), [&](const Item* n) { return in(F, n); });
            else chosen = firstNeighbour(F.front(), [&](const Item* n) { return in(F, n) || in(G, n); });
            if (chosen != nullptr) return chosen;
        }
        // P was drawn from C, so it is already an unreserved cookie; what can still fail is the
        // cage waffle test, and then the next attempt draws another.
        if (free(P)) return P;
        // C does not change between attempts, so with no cookies a further draw would be
        // pointless.
        if (C.empty()) return nullptr;
    }
    return nullptr;
}

void Friend::DeadFriend() { platform::world().destroy(&gameObject()); }

void Friend::UpdateState() {
    FriendsManager* roster = FriendsManager::instance;
    // In the lobby the figure is only for show: it gets neither a charge nor icons.
    if (roster == nullptr || roster->Stage == FriendsManager::STAGE_FRIEND::LOBBY) return;
    itemGrid* board = itemGrid::instance;
    // While the opening popup is up this part is skipped, so it takes another call after that
    // state to set the cost and empty the charge.
    if (onBoardScene() && board != nullptr && board->state != GAME_STATE::OPENING_POPUP) {
        // Without a matching record or rank the previous cost stays in force, which is 18 on a
        // fresh friend.
        if (const FriendsSector* record = roster->FriendRecord(FrndIndex))
            if (const FriendPowerRankSector* rank = record->RankEntry(FriendPowerRank))
                AttackRequiedItemNumber = rank->AttackRequiedItemNumber;
        // FriendBar draws through these two references, so until they are set here it has nothing
        // to update.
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

// Rebuilds in steps separated by frame ends: destroy the old icons, clear the list, apply the
// colour, create new icons, place them. In between, the list may hold references that no longer
// resolve, which AddBooster skips.
platform::Routine Friend::StartUpdatePowerObjeList() {
    for (platform::ObjectRef& icon : FriendPowerObjeList)
        if (platform::GameObject* obj = icon.get()) platform::world().destroy(obj);
    co_await platform::endOfFrame();
    FriendPowerObjeList.clear();
    co_await platform::endOfFrame();

    // The order must match FriendColor: colour 1 reads index 0, the blue box, and colour 6 reads
    // index 5, the yellow box.
    static constexpr std::array<const char*, 6> kColourBlocks = {"Itemsimg/bluebox",   "Itemsimg/greenbox",
                                                                 "Itemsimg/orangebox", "Itemsimg/purplebox",
                                                                 "Itemsimg/redbox",    "Itemsimg/yellowbox"};
    if (const int colour = FriendColor(); colour != 0) {
        // SelectCookies reads the colour back from the level, so it has to be stored before an
        // attack picks pieces.
        if (StageLoader* level = StageLoader::Get()) level->FriendBlockColorNumber = colour;
        itemGrid* board = itemGrid::instance;
        if (onBoardScene() && board != nullptr)
            if (platform::GameObject* block = board->Block.get()) {
                const std::string sprite = templateSprite(kColourBlocks[static_cast<size_t>(colour - 1)]);
                // The block may be drawn by either component; the sprite renderer wins when both
                // are present.
                if (auto* r = block->getComponent<platform::SpriteRenderer>()) r->setSprite(sprite);
                else if (auto* image = block->getComponent<platform::Image>()) image->setSprite(sprite);
            }
    }
    co_await platform::endOfFrame();

    if (FriendsManager* roster = FriendsManager::instance)
        roster->CreatePowerList(FriendPowerRank, FrndIndex, FriendPowerObjeList);
    co_await platform::endOfFrame();
    // The shelf is found by its object name. On a screen without a PowerImage object this last
    // step is skipped, and the list stays as CreatePowerList left it.
    if (FriendsManager* roster = FriendsManager::instance)
        if (platform::GameObject* shelf = platform::world().find("PowerImage"))
            roster->StartCreatePowerImage(shelf, FriendPowerObjeList);
}

// The strings are the names under which data and events reach these members, so their spelling has
// to stay as it is. CounterImage, RequiredBoxNumber and the icon list are left out because they
// are filled at run time.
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
        .method("FriendBar", &Friend::FriendBar)
        .method("ShootFriend", &Friend::ShootFriend)
        .method("DeadFriend", &Friend::DeadFriend)
        .routine("AddBooster", &Friend::AddBooster)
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
