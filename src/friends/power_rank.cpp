/*
 * Draws the selected friend's rank, stats and prices on the detail screen and in the upgrade
 * popup, and carries out the purchase of a rank. The methods look the friend up again through
 * FriendsManager and SelectedFriendNum, so the roster's record is the one source for the rank they
 * show. LevelUp raises the rank in that record, brings the roster's copy and the figure into line,
 * then destroys its popup; the popup's onDisable makes the detail screen run PowerRankState, which
 * redraws rank and gold. Ranks count from 1 but FriendPowerRankSectors from 0, so index r - 1
 * holds rank r and index r the next one.
 */
#include "friends/power_rank.hpp"

#include <algorithm>

#include "friends/friend.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

// Set by the first screen to awake and emptied by onDestroy of that same screen.
platform::ComponentRef<PowerRank> PowerRank::instance;

namespace {

using Stage = FriendsManager::STAGE_FRIEND;

// Does nothing when the reference is empty or its object has no Label, so callers need not check
// which parts a layout has.
void setText(const platform::ObjectRef& obj, const std::string& t) {
    if (platform::GameObject* o = obj.get())
        if (auto* label = o->getComponent<platform::Label>()) label->setText(t);
}

void show(const platform::ObjectRef& obj, bool on) {
    if (platform::GameObject* o = obj.get()) o->setActive(on);
}

// Both numbers are whole in the roster and become floats here.
void setSlider(const platform::ObjectRef& obj, int value, int maxValue) {
    if (platform::GameObject* o = obj.get())
        if (auto* s = o->getComponent<platform::Slider>()) {
            // The range goes in before the value, so the value is set against the new maximum and
            // not the one of the friend shown before.
            s->maxValue = static_cast<float>(maxValue);
            s->setValue(static_cast<float>(value));
        }
}

// Without a Manager this is false, so the normal price applies.
bool upgradeTutorial() { return Manager::instance != nullptr && Manager::instance->UpgradeTutorial; }

// openedFriendsList holds friend indices, not records, so this is a plain search for the number.
bool unlocked(const FriendsManager& roster, int index) {
    return std::find(roster.openedFriendsList.begin(), roster.openedFriendsList.end(), index) !=
           roster.openedFriendsList.end();
}

// The shown friend's live record (the roster's SelectedFriendSector is a copy
// taken when the figure was placed).
FriendsSector* shownRecord() {
    // Null when there is no roster or it has no record for the selected number; callers must check
    // before use.
    FriendsManager* roster = FriendsManager::instance;
    return roster != nullptr ? roster->FriendRecord(roster->SelectedFriendNum) : nullptr;
}

// True exactly when index Friend_Power_Rank() exists in the list, which callers rely on before
// reading the next rank's price there. With 5 entries, rank 4 passes (5 >= 5) and rank 5 does not
// (5 >= 6).
bool hasNextRank(const FriendsSector& record) {
    return static_cast<int>(record.FriendPowerRankSectors.size()) >= record.Friend_Power_Rank() + 1;
}

}  // namespace

// ---- the detail screen --------------------------------------------------------------------------

void PowerRank::awake() {
    // A second screen that wakes while the first is still held does not take over the reference.
    if (!instance) instance = this;
}

// The first fill waits for start; later ones come from PowerRankBuyPopup::onDisable or through the
// registered method name.
void PowerRank::start() { PowerRankState(); }

void PowerRank::onDisable() {
    if (!gameObject().isAlive()) return;  // already going
    if (auto* popup = getComponent<Popup>()) popup->CloseInfoPopup();
}

void PowerRank::onDestroy() {
    // Another screen may hold the reference, so only the holder clears it.
    if (instance.get() == this) instance = {};
}

// Hides the four friend-dependent parts first and shows them again only after the checks have
// passed. An early return therefore leaves them hidden instead of showing the previous friend's
// data. It may be called again at will, since it rebuilds the screen from the roster each time.
void PowerRank::PowerRankState() {
    show(Stats, false);
    show(PowerRankLabel, false);
    show(UpgradeButton, false);
    show(SelectButton, false);
    FriendsManager* roster = FriendsManager::instance;
    const GameData* data = GameData::instance;
    if (roster == nullptr) return;
    const int index = roster->SelectedFriendNum;
    FriendsSector* record = roster->FriendRecord(index);
    // Must come before the price lookup below, which uses CurruentPowerRank as its index.
    if (record != nullptr) CurruentPowerRank = record->Friend_Power_Rank();
    // Gold and gems are refreshed before the stage checks, so they are right even when the
    // friend's own parts stay hidden.
    if (data != nullptr) {
        setText(PlayerGold, std::to_string(data->PlayerGold()));
        setText(PlayerGems, std::to_string(data->PlayerGems()));
    }
    // Stats and buttons belong to these two stages only; in any other the screen stops here.
    if (roster->Stage != Stage::MAP_LIST && roster->Stage != Stage::REWARD_LIST) return;
    // A locked friend, or one whose figure is not placed, has nothing to upgrade or select.
    if (record == nullptr || !unlocked(*roster, index) || !roster->SelectedFriend) return;

    show(Stats, true);
    show(PowerRankLabel, true);
    show(UpgradeButton, true);
    show(SelectButton, true);
    platform::GameObject* button = UpgradeButton.get();
    auto* clickable = button != nullptr ? button->getComponent<platform::Button>() : nullptr;
    // At the last rank the button is both disabled and hidden, and UpgradePrice keeps its earlier
    // value.
    if (!hasNextRank(*record)) {
        if (clickable != nullptr) clickable->interactable = false;
        show(UpgradeButton, false);
    } else {
        // The price stands on the rank being bought: at rank 3, index 3 is the entry of rank 4,
        // and the button text names level 4.
        UpgradePrice = record->FriendPowerRankSectors[static_cast<size_t>(CurruentPowerRank)].UpgradePrice;
        // Undoes the disabling done for a friend at its last rank, as the same button serves the
        // next friend shown.
        if (clickable != nullptr) clickable->interactable = true;
        setText(UpgradeText, Language::TranslateFilled("Lvl # Upgrade", std::to_string(CurruentPowerRank + 1)));
        setText(UpgradePriceText, PowerRankBuyPopup::PriceText(UpgradePrice, upgradeTutorial()));
    }
    // With no entry for the current rank the stat texts stay as they were.
    if (const FriendPowerRankSector* rank = record->CurrentRank()) {
        setText(WinTrophieText, std::to_string(rank->WinTrophy));
        setText(DefenseText, std::to_string(rank->Defense));
        setText(AttackText, std::to_string(rank->Attack));
        setText(HealthText, std::to_string(rank->Health));
        setText(RequiedItemText, std::to_string(rank->AttackRequiedItemNumber));
        setText(IntelligenceText, std::to_string(rank->Intelligence));
    }
    // The rank label is a component on another object and does not follow the selection by itself,
    // so it is refreshed by hand here.
    if (platform::GameObject* labelObj = PowerRankLabel.get())
        if (auto* label = labelObj->getComponent<FriendRankLabel>()) label->updateStats();
    // The same list goes through both calls, first with the rank and friend index, then with the
    // parent object for the images.
    roster->CreatePowerList(CurruentPowerRank, index, FriendPowerObjeList);
    roster->StartCreatePowerImage(PowerSkill.get(), FriendPowerObjeList);
    UpdateSlider();
}

// Sets each stat slider to the friend's value against the roster's maximum for that stat, so a bar
// compares the friend with the whole roster. It reads the rank afresh and so can also run without
// PowerRankState.
void PowerRank::UpdateSlider() {
    const FriendsManager* roster = FriendsManager::instance;
    const FriendsSector* record = shownRecord();
    if (roster == nullptr || record == nullptr) return;
    CurruentPowerRank = record->Friend_Power_Rank();
    const FriendPowerRankSector* rank = record->CurrentRank();
    if (rank == nullptr) return;
    setSlider(WinTrophieSlider, rank->WinTrophy, roster->maxTrophy);
    setSlider(DefenseSlider, rank->Defense, roster->maxDefense);
    setSlider(AttackSlider, rank->Attack, roster->maxAttack);
    setSlider(HealthSlider, rank->Health, roster->maxHealth);
    setSlider(RequiedItemSlider, rank->AttackRequiedItemNumber, roster->maxAttackRequiedItemNumber);
    setSlider(IntelligenceSlider, rank->Intelligence, roster->maxIntelligence);
}

// Moves the icons held by the placed figure's Friend component under PowerSkill. These are the
// figure's own icons, not the FriendPowerObjeList of this screen.
void PowerRank::UpdatePowerList() {
    const FriendsManager* roster = FriendsManager::instance;
    platform::GameObject* figure = roster != nullptr ? roster->SelectedFriend.get() : nullptr;
    const Friend* f = figure != nullptr ? figure->getComponent<Friend>() : nullptr;
    platform::GameObject* parent = PowerSkill.get();
    if (f == nullptr || parent == nullptr) return;
    for (const platform::ObjectRef& icon : f->FriendPowerObjeList)
        if (platform::GameObject* obj = icon.get()) obj->setParent(parent, false);
}

// Makes the shown friend the lobby friend by copying its number, then removes the friend list and
// closes this popup. The number is stored first, so it is in place before anything closes.
void PowerRank::SelectFriend() {
    FriendsManager* roster = FriendsManager::instance;
    if (roster != nullptr) roster->SelectedLobbyFriendNum = roster->SelectedFriendNum;
    // The list is found by its instance name, so renaming that object would leave it open.
    if (platform::GameObject* list = platform::world().find("HeroesList(Clone)")) platform::world().destroy(list);
    if (auto* popup = getComponent<Popup>()) popup->Close();
}

// Only opens the popup; price, checks and payment are up to PowerRankBuyPopup.
void PowerRank::OpenPowerUpPopup() {
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->PowerRankUpBuyingPopup, "", "", 0);
}

// ---- the upgrade popup --------------------------------------------------------------------------

std::string PowerRankBuyPopup::DeltaRow(int current, int next, bool lowerIsBetter) {
    // For a stat that grows from 100 to 120, d is 20 and the text is "100+20". When it stays at
    // 100, d is 0 and the empty result makes updateLabel hide the row.
    const int d = next - current;
    if (d <= 0) return {};
    return std::to_string(current) + (lowerIsBetter ? "-" : "+") + std::to_string(d);
}

// Shared by both screens so they word a price alike: 250 gives "250", while 0 or the tutorial
// gives the translated "Free".
std::string PowerRankBuyPopup::PriceText(int price, bool tutorial) {
    return tutorial || price == 0 ? Language::Translate("Free") : std::to_string(price);
}

void PowerRankBuyPopup::start() { updateLabel(); }

// Fills the popup by comparing the current rank's entry with the next one. It changes only the
// popup's own fields and objects; the record is read through a const pointer.
void PowerRankBuyPopup::updateLabel() {
    FriendsManager* roster = FriendsManager::instance;
    const FriendsSector* record = shownRecord();
    if (roster == nullptr || record == nullptr) return;
    const int r = record->Friend_Power_Rank();
    SelectedFriendNum = roster->SelectedFriendNum;
    CurruentPowerRank = r;
    // Asks for the powers of rank r + 1, so the popup previews what the upgrade brings while the
    // detail screen uses the current rank.
    roster->CreatePowerList(r + 1, SelectedFriendNum, FriendPowerObjeList);
    roster->StartCreatePowerImage(Skills.get(), FriendPowerObjeList);
    setText(Title, Language::TranslateFilled("UPGRADE TO POWER LEVEL #?", std::to_string(r + 1)));
    setText(PowerRankText, std::to_string(r));
    const auto& ranks = record->FriendPowerRankSectors;
    // Both ranks[r - 1] and ranks[r] are read below, so r must be at least 1 and the list must
    // hold r + 1 entries.
    if (r < 1 || static_cast<int>(ranks.size()) < r + 1) {
        // No next rank: nothing to show or buy (LevelUp refuses too).
        for (const platform::ObjectRef* row : {&WinTrophie, &Defense, &Attack, &Health, &RequiedItem, &Intelligence})
            show(*row, false);
        return;
    }
    // At rank 3 these are ranks[2], the rank held, and ranks[3], the rank on offer.
    const FriendPowerRankSector& cur = ranks[static_cast<size_t>(r - 1)];
    const FriendPowerRankSector& next = ranks[static_cast<size_t>(r)];
    UpgradePrice = next.UpgradePrice;
    // Shows a row again as well as hiding it, because updateLabel can run more than once on the
    // same popup.
    const auto row = [](const platform::ObjectRef& obj, const platform::ObjectRef& text, const std::string& t) {
        show(obj, !t.empty());
        if (!t.empty()) setText(text, t);
    };
    row(WinTrophie, WinTrophieText, DeltaRow(cur.WinTrophy, next.WinTrophy, false));
    row(Defense, DefenseText, DeltaRow(cur.Defense, next.Defense, false));
    row(Attack, AttackText, DeltaRow(cur.Attack, next.Attack, false));
    row(Health, HealthText, DeltaRow(cur.Health, next.Health, false));
    row(RequiedItem, RequiedItemText, DeltaRow(cur.AttackRequiedItemNumber, next.AttackRequiedItemNumber, true));
    row(Intelligence, IntelligenceText, DeltaRow(cur.Intelligence, next.Intelligence, false));
    setText(UpgradePriceText, PriceText(UpgradePrice, upgradeTutorial()));
}

// Buys one rank for the selected friend. All refusals come before the first change to gold, XP or
// rank, so a false result leaves the player's state as it was. After the rank has risen no step
// can refuse any more.
bool PowerRankBuyPopup::LevelUp() {
    GameData* data = GameData::instance;
    FriendsManager* roster = FriendsManager::instance;
    // Played before the checks, so a refused click is heard too.
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (data == nullptr || roster == nullptr) return false;
    FriendsSector* record = shownRecord();
    platform::GameObject* figure = roster->SelectedFriend.get();
    // Nothing to raise: refused before any gold or XP changes hands.
    if (record == nullptr || figure == nullptr || !hasNextRank(*record)) {
        platform::logError("PowerRankBuyPopup: friend " + std::to_string(roster->SelectedFriendNum) +
                           " cannot rise a power rank; nothing is bought");
        return false;
    }
    const int gold = data->PlayerGold();
    // Read anew from the record instead of trusting UpgradePrice, which dates from the last
    // updateLabel.
    const int price = record->FriendPowerRankSectors[static_cast<size_t>(record->Friend_Power_Rank())].UpgradePrice;
    UpgradePrice = price;
    const bool tutorial = upgradeTutorial();
    if (!tutorial) {
        // Gold equal to the price is enough: 500 gold at a price of 500 passes and leaves 0.
        if (gold < price) {
            const PopupManager* popups = PopupManager::instance;
            // The shop needs both its template and a Canvas to sit under; if either is missing,
            // the player still gets the message below.
            if (popups != nullptr && platform::world().hasTemplate(popups->ShopPopup))
                if (platform::GameObject* canvas = platform::world().find("Canvas"))
                    platform::world().instantiate(popups->ShopPopup, canvas);
            if (Manager* m = Manager::instance)
                m->OpenMiniInfoPopup(std::string(), Language::Translate("There are not enough golds."));
            return false;
        }
        // The same 15 points go to the total and to WinXpAmount; change both together. A price of
        // 0 outside the tutorial also comes this way and earns them.
        data->PlayerXp(data->PlayerXp() + 15);
        data->WinXpAmount += 15;
        // Raised before the analytics event is built, so the event reports the new rank.
        record->Friend_Power_Rank(record->Friend_Power_Rank() + 1);
        platform::analytics().logEvent("UpgradetedHero: " + record->FriendTagSectors.id +
                                       "PR: " + std::to_string(record->Friend_Power_Rank()));
        data->PlayerGold(gold - price);
    } else {
        // The tutorial raises the rank alone: no gold, no XP and no analytics event.
        record->Friend_Power_Rank(record->Friend_Power_Rank() + 1);
    }
    // The roster's copy does not follow the record, so without this line it would keep the old
    // rank.
    roster->SelectedFriendSector = *record;
    // The placed figure keeps its own rank number, which has to be set before UpdateState runs.
    if (Friend* f = figure->getComponent<Friend>()) {
        f->FriendPowerRank = record->Friend_Power_Rank();
        f->UpdateState();
    }
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->PowerUpedPopup, "", "", 0);
    AudioManager::Play(&AudioManager::giftbuton);
    // Reached by both branches, so a free tutorial upgrade counts for the quest as well.
    if (Manager* m = Manager::instance) m->QuestAddValue("Q_UpgradeHeroes", 1);
    // Kept last because it gives up the popup itself; nothing after it touches a member.
    platform::world().destroy(&gameObject());
    return true;
}

// Runs however the popup goes away, bought or not, and redraws the detail screen if one is open.
// That is how a new rank and the reduced gold reach it.
void PowerRankBuyPopup::onDisable() {
    if (platform::GameObject* detail = platform::world().find("HeroesDetail(Clone)"))
        if (auto* screen = detail->getComponent<PowerRank>()) screen->PowerRankState();
}

// ---- labels -------------------------------------------------------------------------------------

void PowerRankText::start() {
    // Reads the rank once, at start; a later upgrade does not change this label by itself.
    const FriendsSector* record = shownRecord();
    if (record == nullptr) return;
    if (auto* label = getComponent<platform::Label>()) label->setText(std::to_string(record->Friend_Power_Rank()));
}

// Shows trophy progress towards a goal of U trophies per displayed rank. With U = 100, a displayed
// rank of 1 and TC = 95, a is 100 and m is 85, so the slider gets 10 / 15, about 0.67, and the
// text reads "95/100".
void FriendRankLabel::updateStats() {
    const GameData* data = GameData::instance;
    const FriendsSector* record = shownRecord();
    if (data == nullptr || record == nullptr) return;
    const int U = data->TrophyRankUpAmount, P = data->WinFriendTrophyRankAmount, TC = record->TrophyCount();
    // Widened before multiplying, so a large product does not overflow int.
    const long long a = static_cast<long long>(U) * (record->TrophyRank() - P);
    // Integer division drops the fraction: 9 * 95 / 10 is 85, not 85.5.
    const long long m = 9LL * TC / 10;
    const double span = static_cast<double>(a - m);
    // A zero span would divide by zero, so the slider is set to 0 instead.
    if (platform::GameObject* o = FriendTrophySlider.get())
        if (auto* s = o->getComponent<platform::Slider>())
            s->setValue(span != 0 ? static_cast<float>((TC - m) / span) : 0.f);
    setText(FriendTrophySliderText, std::to_string(TC) + "/" + std::to_string(a));
    setText(FriendTrophyRankText, std::to_string(record->TrophyRank() - P));
    setText(FriendPowerRankText, std::to_string(record->Friend_Power_Rank()));
}

// Binds string names to component types, fields and methods. The strings are separate from the C++
// identifiers: renaming a member leaves its registered name unchanged, so odd spellings must be
// kept or changed on both sides on purpose.
void registerPowerRank() {
    platform::registry()
        .add<PowerRank>("PowerRank")
        .field("PowerRankLabel", &PowerRank::PowerRankLabel)
        .field("UpgradeText", &PowerRank::UpgradeText)
        .field("UpgradePriceText", &PowerRank::UpgradePriceText)
        .field("UpgradeButton", &PowerRank::UpgradeButton)
        .field("SelectButton", &PowerRank::SelectButton)
        .field("Stats", &PowerRank::Stats)
        .field("PowerSkill", &PowerRank::PowerSkill)
        .field("PlayerGold", &PowerRank::PlayerGold)
        .field("PlayerGems", &PowerRank::PlayerGems)
        .field("WinTrophie", &PowerRank::WinTrophie)
        .field("WinTrophieText", &PowerRank::WinTrophieText)
        .field("WinTrophieSlider", &PowerRank::WinTrophieSlider)
        .field("Defense", &PowerRank::Defense)
        .field("DefenseText", &PowerRank::DefenseText)
        .field("DefenseSlider", &PowerRank::DefenseSlider)
        .field("Attack", &PowerRank::Attack)
        .field("AttackText", &PowerRank::AttackText)
        .field("AttackSlider", &PowerRank::AttackSlider)
        .field("Health", &PowerRank::Health)
        .field("HealthText", &PowerRank::HealthText)
        .field("HealthSlider", &PowerRank::HealthSlider)
        .field("RequiedItem", &PowerRank::RequiedItem)
        .field("RequiedItemText", &PowerRank::RequiedItemText)
        .field("RequiedItemSlider", &PowerRank::RequiedItemSlider)
        .field("Intelligence", &PowerRank::Intelligence)
        .field("IntelligenceText", &PowerRank::IntelligenceText)
        .field("IntelligenceSlider", &PowerRank::IntelligenceSlider)
        .method("PowerRankState", &PowerRank::PowerRankState)
        .method("SelectFriend", &PowerRank::SelectFriend)
        .method("OpenPowerUpPopup", &PowerRank::OpenPowerUpPopup);
    // The name "LevelUp" is bound to LevelUpClick, the wrapper that drops the bool result.
    platform::registry()
        .add<PowerRankBuyPopup>("PowerRankBuyPopup")
        .field("Title", &PowerRankBuyPopup::Title)
        .field("PowerRankText", &PowerRankBuyPopup::PowerRankText)
        .field("UpgradeText", &PowerRankBuyPopup::UpgradeText)
        .field("UpgradePriceText", &PowerRankBuyPopup::UpgradePriceText)
        .field("Skills", &PowerRankBuyPopup::Skills)
        .field("WinTrophie", &PowerRankBuyPopup::WinTrophie)
        .field("WinTrophieText", &PowerRankBuyPopup::WinTrophieText)
        .field("Defense", &PowerRankBuyPopup::Defense)
        .field("DefenseText", &PowerRankBuyPopup::DefenseText)
        .field("Attack", &PowerRankBuyPopup::Attack)
        .field("AttackText", &PowerRankBuyPopup::AttackText)
        .field("Health", &PowerRankBuyPopup::Health)
        .field("HealthText", &PowerRankBuyPopup::HealthText)
        .field("RequiedItem", &PowerRankBuyPopup::RequiedItem)
        .field("RequiedItemText", &PowerRankBuyPopup::RequiedItemText)
        .field("Intelligence", &PowerRankBuyPopup::Intelligence)
        .field("IntelligenceText", &PowerRankBuyPopup::IntelligenceText)
        .method("LevelUp", &PowerRankBuyPopup::LevelUpClick)
        .method("updateLabel", &PowerRankBuyPopup::updateLabel);
    platform::registry().add<PowerRankText>("PowerRankText");
    platform::registry()
        .add<FriendRankLabel>("FriendRankLabel")
        .field("FriendTrophySlider", &FriendRankLabel::FriendTrophySlider)
        .field("FriendTrophySliderText", &FriendRankLabel::FriendTrophySliderText)
        .field("FriendTrophyRankText", &FriendRankLabel::FriendTrophyRankText)
        .field("FriendPowerRankText", &FriendRankLabel::FriendPowerRankText)
        .method("updateStats", &FriendRankLabel::updateStats);
}

}  // namespace tussle
