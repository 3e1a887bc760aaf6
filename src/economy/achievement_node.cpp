/*
 * Runs one quest row, from its saved counter to the claimed chest. start() validates the quest
 * data, creates the counter if needed, fills in the texts and reward icon, and hands the current
 * progress to ShowProgress(). StartOpenBox() tests the saved state again before it starts the
 * chest, then either stores a taken flag or lowers the counter. The preferences hold the lasting
 * state, shared by the row and its template, while curruentNum is only the value last read.
 * Check() has to pass before the other methods can rely on the threshold.
 */
#include "economy/achievement_node.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "services/language.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

// The views point at string literals and the list is a function static, so both the returned
// reference and its entries stay valid for the rest of the program.
const std::vector<std::string_view>& QuestIds() {
    static const std::vector<std::string_view> ids = {
        "Q_collectCubes_1",
        "Q_collectCubes_2",
        "Q_collectCubes_3",
        "Q_collectCubes_4",
        "Q_collectCubes_5",
        "Q_collectCubes_6",
        "Q_CreateDrone",
        "Q_CreateRow",
        "Q_CreateColumn",
        "Q_CreateXCross",
        "Q_CreateMiniBomb",
        "Q_CreateBomb",
        "Q_CreateHunter",
        "Q_CreateRainbow",
        "Q_CreateBigBomb",
        "Q_CreateTnt",
        "Q_CombineHunterRotor",
        "Q_CombineHunterBigBomb",
        "Q_CombineHunterTnt",
        "Q_CombineHunterCross",
        "Q_CombineHunterRowColumn",
        "Q_CombineHunterBomb",
        "Q_CombineHunterMiniBomb",
        "Q_CombineBigBombRotor",
        "Q_CombineBigBombTnt",
        "Q_CombineBigBombCross",
        "Q_CombineBigBombRowColumn",
        "Q_CombineBigBombBomb",
        "Q_CombineBigBombMiniBomb",
        "Q_CombineTntRotor",
        "Q_CombineTntCross",
        "Q_CombineTntRowColumn",
        "Q_CombineTntBomb",
        "Q_CombineTntMiniBomb",
        "Q_CombineCrossRotor",
        "Q_CombineCrossRowColumn",
        "Q_CombineCrossBomb",
        "Q_CombineCrossMiniBomb",
        "Q_CombineRotorRotor",
        "Q_CombineRotorBomb",
        "Q_CombineRotorMiniBomb",
        "Q_CombineRotorRowColumn",
        "Q_CombineRowColumn",
        "Q_CombineRowColumnBomb",
        "Q_CombineRowColumnMiniBomb",
        "Q_CollectTrophy",
        "Q_OpenWoodChest",
        "Q_OpenSilverChest",
        "Q_OpenGoldChest",
        "Q_OpenGemChest",
        "Q_OpenMegaChest",
        "Q_UnlockHeroes",
        "Q_UpgradeHeroes",
        "Q_UseSingleBreaker",
        "Q_UseColumnBreaker",
        "Q_UseRowBreaker",
        "ach_blast_bomb",
        "ach_blast_rocket",
        "ach_blast_xbreaker",
        "ach_blast_bigbomb",
    };
    return ids;
}

// Works on templates as well as on live rows, and changes the object it is called on. The id is
// tested first because the later messages and every preference key are built from it.
bool AchievementNode::Check() {
    if (id.empty()) {
        platform::logError("Quest \"" + gameObject().name() + "\" has no id and is left out");
        return false;
    }
    // A threshold of 0 would make a quest with no progress complete at once, and ShowProgress()
    // divides by this number.
    if (requiredNum < 1) {
        platform::logError("Quest " + id + " needs " + std::to_string(requiredNum) +
                           ", not a threshold; it is left out");
        return false;
    }
    // A level quest has no counter of its own to lower, so a repeating one would stay complete
    // after each claim. Once the flag is cleared, a second call logs nothing.
    if (ReachLevel && repeating) {
        platform::logError("Quest " + id + " is a level quest and cannot repeat; it is claimed once");
        repeating = false;
    }
    return true;
}

// Without game data a level quest reports 0, which stays below any threshold that Check() accepts.
int AchievementNode::Progress() const {
    if (ReachLevel) {
        const GameData* data = GameData::instance;
        return data != nullptr ? data->openedLevel() : 0;
    }
    return platform::prefs().getInt(id);
}

// The threshold is part of the key: id "Q_OpenGoldChest" with 10 gives
// "OpenedGiftBoxQ_OpenGoldChest10". Changing either value in the template therefore makes the
// quest claimable again.
std::string AchievementNode::TakenKey() const { return "OpenedGiftBox" + id + std::to_string(requiredNum); }

// A repeating quest is never taken, even if a flag was stored under its key earlier.
bool AchievementNode::Taken() const { return !repeating && platform::prefs().getInt(TakenKey()) != 0; }

std::string AchievementNode::ShowLifeTimeInMinutes(int seconds) { return Manager::ShowLifeTimeInMinutes(seconds); }

// Below the threshold the slider shows the share done: 3 of 12 sets 0.25 and the text "3/12". Both
// numbers are cast to float first, as integer division would give 0. From the threshold on, the
// bar is full and the box shows only while the reward is unclaimed.
void AchievementNode::ShowProgress(int value) {
    if (value < requiredNum) {
        showObject(OpenBox, false);
        if (platform::Slider* s = Slider.get())
            s->setValue(static_cast<float>(value) / static_cast<float>(requiredNum));
        setLabelText(ProgresText, std::to_string(value) + "/" + std::to_string(requiredNum));
    } else {
        if (platform::Slider* s = Slider.get()) s->setValue(1);
        setLabelText(ProgresText, "COMPLETED");
        showObject(OpenBox, !Taken());
    }
}

void AchievementNode::start() {
    // A refused quest keeps its box hidden and writes no preferences.
    if (!Check()) {
        showObject(OpenBox, false);
        return;
    }
    platform::Prefs& p = platform::prefs();
    // Only a missing counter is created, so showing the row again never resets progress. The
    // threshold is stored beside it at that moment and is not updated here later.
    if (!p.hasKey(id)) {
        p.setInt(id, 0);
        p.setInt(id + "requiredNum", requiredNum);
        p.flush();
    }
    setLabelText(AchievementText, ReachLevel ? Language::TranslateWordWith("Reach Level ", std::to_string(requiredNum))
                                             : Language::Translate(AchievementTextContent));
    // Slot is the index into IconRewardSprite, so the order of the sprites in the template must
    // follow these cases. A kind without a case keeps -1.
    int slot = -1;
    switch (ChestType) {
    case CHEST_TYPE::WoodChest: slot = 0; break;
    case CHEST_TYPE::SilverChest: slot = 1; break;
    case CHEST_TYPE::GoldChest: slot = 2; break;
    case CHEST_TYPE::GemChest: slot = 3; break;
    case CHEST_TYPE::MegaChest: slot = 4; break;
    case CHEST_TYPE::Gold: slot = 5; break;
    case CHEST_TYPE::Gem: slot = 6; break;
    case CHEST_TYPE::Life: slot = 7; break;
    default: break;
    }
    // With no matching slot, or a sprite list too short for it, the image keeps the picture it
    // already has. The sign is tested before the cast to an unsigned type.
    if (platform::Image* image = IconRewardImage.get();
        image != nullptr && slot >= 0 && static_cast<std::size_t>(slot) < IconRewardSprite.size())
        image->setSprite(IconRewardSprite[static_cast<std::size_t>(slot)]);
    std::string amount;
    // One amount is shown, with life time before gold and gold before gems, although a claim
    // passes all three on to the reward. The cast drops any fraction of a second. With no amount
    // set, the label is emptied.
    if (RewardLifeTimeValue > 0) {
        amount = ShowLifeTimeInMinutes(static_cast<int>(RewardLifeTimeValue));
    } else if (RewardGold > 0) {
        amount = std::to_string(RewardGold);
    } else if (RewardGem > 0) {
        amount = std::to_string(RewardGem);
    }
    setLabelText(RewardValueText, amount);
    curruentNum = Progress();
    platform::logInfo(id + " =" + std::to_string(curruentNum));
    ShowProgress(curruentNum);
}

void AchievementNode::StartOpenBox() {
    // Only a complete quest that is not taken has a box to open; a second
    // press, or a counter that fell below the threshold, opens nothing.
    if (requiredNum < 1 || !Complete() || Taken()) {
        showObject(OpenBox, false);
        return;
    }
    platform::analytics().logEvent("Quest " + id);
    showObject(OpenBox, false);
    curruentNum = Progress();
    if (RewardManager* rewards = RewardManager::instance)
        rewards->StartRewardChest(ChestType, RewardGold, RewardGem, RewardLifeTimeValue, 0);
    platform::Prefs& p = platform::prefs();
    // A quest that does not repeat is retired by its flag and its counter is left alone. The flush
    // saves the claim at once instead of leaving it to a later write.
    if (!repeating) {
        p.setInt(TakenKey(), 1);
        p.flush();
        return;
    }
    // The counter is read again after the chest was started, so a raise made in between is kept.
    // Only one threshold is taken off per claim: 25 with a threshold of 10 leaves 15, and the next
    // claim leaves 5.
    const int counter = p.getInt(id);
    const int remaining = counter >= requiredNum ? counter - requiredNum : counter;
    p.setInt(id, remaining);
    p.flush();
    curruentNum = remaining;
    setLabelText(ProgresText, std::to_string(remaining) + "/" + std::to_string(requiredNum));
    // What is left may cover another claim, so the box comes back: 15 of 10 fills the bar and
    // shows it again, while 5 of 10 sets the slider to 0.5.
    if (remaining >= requiredNum) {
        if (platform::Slider* s = Slider.get()) s->setValue(1);
        showObject(OpenBox, true);
    } else if (platform::Slider* s = Slider.get()) {
        s->setValue(static_cast<float>(remaining) / static_cast<float>(requiredNum));
    }
}

// curruentNum is not registered, since start() works it out from the saved progress.
void registerAchievementNode() {
    platform::registry()
        .add<AchievementNode>("AchievementNode")
        .field("id", &AchievementNode::id)
        .field("repeating", &AchievementNode::repeating)
        .field("ReachLevel", &AchievementNode::ReachLevel)
        .field("ChestType", &AchievementNode::ChestType)
        .field("RewardGold", &AchievementNode::RewardGold)
        .field("RewardGem", &AchievementNode::RewardGem)
        .field("RewardLifeTimeValue", &AchievementNode::RewardLifeTimeValue)
        .field("RewardValueText", &AchievementNode::RewardValueText)
        .field("AchievementTextContent", &AchievementNode::AchievementTextContent)
        .field("AchievementText", &AchievementNode::AchievementText)
        .field("requiredNum", &AchievementNode::requiredNum)
        .field("OpenBox", &AchievementNode::OpenBox)
        .field("IconRewardImage", &AchievementNode::IconRewardImage)
        .field("IconRewardSprite", &AchievementNode::IconRewardSprite)
        .field("Slider", &AchievementNode::Slider)
        .field("ProgresText", &AchievementNode::ProgresText)
        .method("StartOpenBox", &AchievementNode::StartOpenBox);
}

}  // namespace tussle
