/*
 * Fills the profile popup's labels from GameData and AI, and stores a name typed in a second
 * popup. The two components never call each other: ChangeName instantiates the name popup,
 * SaveName there puts the cleaned name into GameData::instance, and the profile's update finds the
 * difference on a later pass. Both singletons are checked for null before use, so labels whose
 * source is absent keep the text they had. registerUserInfoPopup gives the registry the fields and
 * methods by name.
 */
#include "shell/user_info_popup.hpp"

#include <algorithm>
#include <sstream>

#include "friends/ai.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/slider.hpp"
#include "shell/game_data.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// Default stream formatting keeps six significant digits and drops trailing zeros: 0.5f gives
// "0.5" and 2.0f gives "2", where std::to_string would give "2.000000".
std::string plainFloat(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// The experience is a running total and the label shows the part inside the current step: 250 with
// step 100 gives "50/100". A negative total leaves a negative remainder, which max raises to 0;
// the step test also keeps % from dividing by zero.
std::string UserInfoPopup::XpText(int xp, int step) {
    const int within = step > 0 ? std::max(0, xp % step) : 0;
    return std::to_string(within) + "/" + std::to_string(step);
}

// An exact multiple starts the bar again: 200 with step 100 gives 0, not 1, while 250 gives 0.5.
float UserInfoPopup::XpFraction(int xp, int step) {
    if (step <= 0) return 0;
    return std::clamp(float(xp % step) / float(step), 0.0f, 1.0f);
}

void UserInfoPopup::start() {
    const GameData* data = GameData::instance;
    const AI* ai = AI::instance;
    if (data != nullptr) {
        setLabelText(PlayerName, data->PlayerName().value_or(""));
        setLabelText(PlayerRank, std::to_string(data->PlayerRank()));
        setLabelText(PlayerXp, XpText(data->PlayerXp(), data->PlayerRankUpAmount));
        setLabelText(PlayerTrophies, std::to_string(data->PlayerTotalTrophy()));
        // The stored tier counts from 0 and the label from 1, so tier 0 reads "1".
        setLabelText(PlayerEpisode, std::to_string(data->TrophyRoadEpisodeTier() + 1));
        setLabelText(PlayerHardLevelVictories, std::to_string(data->PlayerTotalHardLevelWin()));
        setLabelText(PlayerScore, std::to_string(data->PlayerPuan()));
        setLabelText(PlayerStar, std::to_string(data->PlayerTotalStars()));
        if (platform::Slider* bar = XpSlider.get())
            bar->setValue(XpFraction(data->PlayerXp(), data->PlayerRankUpAmount));
    }
    if (ai != nullptr) {
        setLabelText(PlayerVictories, std::to_string(ai->PlayerTotalWin));
        setLabelText(PlayerDefeats, std::to_string(ai->PlayerTotalLose));
        setLabelText(PlayerTotalPlay, std::to_string(ai->TotalPlayedLevel));
        setLabelText(CurruentSimlicityText, plainFloat(ai->curruentsimplicity));
    }
}

void UserInfoPopup::update() {
    const GameData* data = GameData::instance;
    // PlayerName() is an optional, so it is tested before it is dereferenced.
    if (data == nullptr || !data->PlayerName() || data->PlayerName()->empty()) return;
    // The label is written only when its text differs, so an unchanged name costs one comparison
    // per update.
    if (labelText(PlayerName.get()) != *data->PlayerName()) setLabelText(PlayerName, *data->PlayerName());
}

void UserInfoPopup::ChangeName() {
    const PopupManager* popups = PopupManager::instance;
    platform::GameObject* canvas = popupCanvas("PlayerNameInputPopup");
    if (popups == nullptr || canvas == nullptr ||
        !popupTemplateExists("PlayerNameInputPopup", popups->PlayerNameInputPopup))
        return;
    platform::world().instantiate(popups->PlayerNameInputPopup, canvas);
}

std::string PlayerNameInput::CleanName(const std::string& typed) {
    // Control characters go first, so a tab or line break inside the name
    // cannot hide spaces from the trim.
    const std::string plain = platform::limitPlainText(typed, 0);
    // [a, b) is the part kept. A name of spaces only ends with a == b and gives an empty string.
    std::size_t a = 0, b = plain.size();
    while (a < b && isSpace((unsigned char)plain[a])) ++a;
    while (b > a && isSpace((unsigned char)plain[b - 1])) --b;
    // The cut comes after the trim, so leading spaces use up none of the length. It can itself end
    // on a space: 19 letters, a space and more letters cut to 20 leave that space last, hence the
    // second trim.
    std::string cut = platform::limitPlainText(plain.substr(a, b - a), kMaxNameLength);
    while (!cut.empty() && isSpace((unsigned char)cut.back())) cut.pop_back();
    return cut;
}

void PlayerNameInput::start() {
    if (platform::InputField* field = InputText.get()) field->activate();
}

void PlayerNameInput::SaveName() {
    const platform::InputField* field = InputText.get();
    // A missing input field counts as empty text, so the stored name becomes empty.
    const std::string name = CleanName(field != nullptr ? field->text() : std::string());
    if (GameData* data = GameData::instance) data->PlayerName(name);
    platform::logInfo("Player name: " + name);
}

// Closing always saves; there is no way here to leave without storing. The save comes first
// because the field is read through this component, which belongs to the object being destroyed.
void PlayerNameInput::CloseNamePopup() {
    SaveName();
    platform::world().destroy(&gameObject());
}

void registerUserInfoPopup() {
    // Each string is a separate literal from its member, so renaming a member leaves the
    // registered name as it was.
    platform::registry()
        .add<UserInfoPopup>("UserInfoPopup")
        .field("PlayerName", &UserInfoPopup::PlayerName)
        .field("PlayerRank", &UserInfoPopup::PlayerRank)
        .field("PlayerXp", &UserInfoPopup::PlayerXp)
        .field("PlayerTrophies", &UserInfoPopup::PlayerTrophies)
        .field("PlayerEpisode", &UserInfoPopup::PlayerEpisode)
        .field("PlayerVictories", &UserInfoPopup::PlayerVictories)
        .field("PlayerDefeats", &UserInfoPopup::PlayerDefeats)
        .field("PlayerHardLevelVictories", &UserInfoPopup::PlayerHardLevelVictories)
        .field("PlayerTotalPlay", &UserInfoPopup::PlayerTotalPlay)
        .field("PlayerScore", &UserInfoPopup::PlayerScore)
        .field("PlayerStar", &UserInfoPopup::PlayerStar)
        .field("CurruentSimlicityText", &UserInfoPopup::CurruentSimlicityText)
        .field("XpSlider", &UserInfoPopup::XpSlider)
        .method("ChangeName", &UserInfoPopup::ChangeName);
    platform::registry()
        .add<PlayerNameInput>("PlayerNameInput")
        .field("InputText", &PlayerNameInput::InputText)
        .method("SaveName", &PlayerNameInput::SaveName)
        .method("CloseNamePopup", &PlayerNameInput::CloseNamePopup);
}

}  // namespace tussle
