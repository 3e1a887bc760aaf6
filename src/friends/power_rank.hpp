#pragma once
// Power rank screens. A friend grows by power ranks bought with gold.
//
// PowerRank: the friend detail popup's screen ("HeroesDetail"): the shown
// friend's stats at its rank against the roster's best, its powers, its
// rank labels, the price of the next rank with the upgrade button (hidden
// at the last rank), and the button that makes the friend the lobby friend.
//
// PowerRankBuyPopup: what the next rank adds (one row per stat that grows),
// its price, and the purchase. An upgrade is refused, taking nothing, when
// the friend has no record, no figure shown or no next rank; with too
// little gold the shop opens and nothing changes. During the upgrade
// tutorial the upgrade is free and gives no XP.
//
// PowerRankText and FriendRankLabel: small labels of the shown friend's
// power rank, and of its trophy rank with the trophy progress.
#include <string>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class FriendsSector;
struct FriendPowerRankSector;

class PowerRank : public platform::Component {
public:
    static platform::ComponentRef<PowerRank> instance;

    platform::ObjectRef PowerRankLabel;  // carries FriendRankLabel
    platform::ObjectRef UpgradeText, UpgradePriceText;
    platform::ObjectRef UpgradeButton, SelectButton;
    int CurruentPowerRank = 1;
    int UpgradePrice = 0;
    platform::ObjectRef Stats, PowerSkill;
    platform::ObjectRef PlayerGold, PlayerGems;
    platform::ObjectRef WinTrophie, WinTrophieText, WinTrophieSlider;
    platform::ObjectRef Defense, DefenseText, DefenseSlider;
    platform::ObjectRef Attack, AttackText, AttackSlider;
    platform::ObjectRef Health, HealthText, HealthSlider;
    platform::ObjectRef RequiedItem, RequiedItemText, RequiedItemSlider;
    platform::ObjectRef Intelligence, IntelligenceText, IntelligenceSlider;
    std::vector<platform::ObjectRef> FriendPowerObjeList;

    void PowerRankState();
    void UpdateSlider();
    void UpdatePowerList();
    void SelectFriend();
    void OpenPowerUpPopup();

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
};

class PowerRankBuyPopup : public platform::Component {
public:
    platform::ObjectRef Title, PowerRankText, UpgradeText, UpgradePriceText;
    platform::ObjectRef Skills;
    platform::ObjectRef WinTrophie, WinTrophieText, Defense, DefenseText, Attack, AttackText, Health, HealthText,
        RequiedItem, RequiedItemText, Intelligence, IntelligenceText;
    std::vector<platform::ObjectRef> FriendPowerObjeList;
    int SelectedFriendNum = 0;
    int CurruentPowerRank = 1;
    int UpgradePrice = 0;

    void updateLabel();
    // The buy button. True when the rank rose.
    bool LevelUp();
    void LevelUpClick() { LevelUp(); }

    // The text of one stat row ("100+20", "18-2"); empty when the row is hidden.
    static std::string DeltaRow(int current, int next, bool lowerIsBetter);
    // The price as the popup shows it.
    static std::string PriceText(int price, bool tutorial);

    void start() override;
    void onDisable() override;
};

class PowerRankText : public platform::Component {
public:
    void start() override;
};

class FriendRankLabel : public platform::Component {
public:
    platform::ObjectRef FriendTrophySlider;
    platform::ObjectRef FriendTrophySliderText, FriendTrophyRankText, FriendPowerRankText;

    void updateStats();
    void start() override { updateStats(); }
};

void registerPowerRank();  // PowerRank, PowerRankBuyPopup, PowerRankText, FriendRankLabel

}  // namespace tussle
