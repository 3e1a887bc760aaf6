/*
 * Builds and places the popup that tells what a chest may give. An opener copies the chest's row
 * into the reward manager's selected sector and then creates the popup; when enabled, the popup
 * reads that sector, shows a line for each reward whose maximum is above 0 and fits its height to
 * them. The selected sector is the only link between the two, so it has to be set before the popup
 * exists. The next press destroys the popup.
 */
#include "economy/chest_info_popup.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "services/language.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// Where the information popup stands from the picture that opened it.
constexpr float kInfoOffset = 330, kInfoHalfWidth = 240, kInfoHalfHeight = 260;

std::string range(int lo, int hi) { return std::to_string(lo) + "-" + std::to_string(hi); }

}  // namespace

void ChestInfoPopup::onEnable() { Fill(); }

// Without a reward manager the popup stays as its template has it. The order of the checks below
// is the order of the lines on screen.
void ChestInfoPopup::Fill() {
    const RewardManager* rm = RewardManager::instance;
    if (rm == nullptr) return;
    const ChestManagerSector& R = rm->SelectedChestSector;
    // Everything is hidden first, so a second fill for another row leaves no line of the earlier
    // one. Friend and Booster are not turned on again below.
    for (const platform::ObjectRef* line : {&Friend, &Booster, &FriendCard, &BoosterCard, &Gem, &Gold, &UnlimitedLife})
        showObject(*line, false);
    // Holds just the objects that really exist, so an unset line takes no room in the height or
    // the stacking.
    std::vector<platform::GameObject*> shown;
    const auto show = [&](const platform::ObjectRef& line, const platform::ObjectRef& text, const std::string& t) {
        showObject(line, true);
        setLabelText(text, t);
        if (platform::GameObject* o = line.get()) shown.push_back(o);
    };
    // The maximum alone decides whether a line shows. A row with 2 to 5 friend cards reads "x2-x5"
    // above "Hero Stickers"; a maximum of 0 drops the line whatever the minimum is.
    if (R.RewardFriendMaxValue > 0)
        show(FriendCard, FriendCardText,
             "x" + std::to_string(R.RewardFriendMinValue) + "-x" + std::to_string(R.RewardFriendMaxValue) +
                 "\nHero Stickers");
    if (R.RewardBoosterMaxValue > 0)
        show(BoosterCard, BoosterCardText,
             "x" + std::to_string(R.RewardBoosterMinValue) + "-x" + std::to_string(R.RewardBoosterMaxValue) +
                 "\nBooster Stickers");
    if (R.RewardGoldMaxValue > 0) show(Gold, GoldText, range(R.RewardGoldMinValue, R.RewardGoldMaxValue));
    if (R.RewardGemMaxValue > 0) show(Gem, GemText, range(R.RewardGemMinValue, R.RewardGemMaxValue));
    // The fraction is cut for the text only; the test uses the full value. The chance is fixed
    // text and does not follow the row.
    if (R.RewardLifeTimeValue > 0)
        show(UnlimitedLife, UnlimitedLifeText,
             Manager::ShowLifeTimeInMinutes(platform::truncateToInt(R.RewardLifeTimeValue)) + "\n(% 20  chance)");

    // The lines shown stand one under the other below the title, and the
    // panel fits them.
    const std::string name = Language::TranslateWord(R.Title);
    // A title with no translation is shown as the row has it.
    setLabelText(Title, name.empty() ? R.Title : name);
    // 110 units are kept for the title, the rest is one line height each. Three lines give 92 * 3
    // + 110 = 386.
    const float height = kLineHeight * static_cast<float>(shown.size()) + 110;
    if (auto* rect = getComponent<platform::UIRect>()) rect->sizeDelta.y = height;
    if (platform::GameObject* title = Title.get()) title->transform().setLocalPosition({0, height / 2 - 48, 0});
    // Positions count from the panel's centre, and the half puts each object in the middle of its
    // strip. With three lines (height 386) they stand at 37, -55 and -147, and the last strip ends
    // at -193, the panel's lower edge.
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->transform().setLocalPosition({0, height / 2 - 110 - kLineHeight * (static_cast<float>(i) + 0.5f), 0});
}

// The state leaves None at the first press, so later presses cannot ask for the destruction again.
void ChestInfoPopup::update() {
    const platform::Input* in = platform::Input::current();
    if (in == nullptr || !in->pointerDown() || _State != State::None) return;
    _State = State::Dragging;
    platform::world().destroy(&gameObject());
}

// ---- the openers --------------------------------------------------------------------------------------

platform::GameObject* OpenChestInfo(CHEST_TYPE kind, platform::GameObject* at) {
    RewardManager* rm = RewardManager::instance;
    const int k = static_cast<int>(kind);
    // The amount rows start at Gold and have no popup. A kind outside the table altogether is not
    // stopped here; it leaves the selected sector as it was.
    if (k >= static_cast<int>(CHEST_TYPE::Gold) && k < kChestKinds) return nullptr;
    // Must come before the popup is created, because Fill reads this sector as soon as the popup
    // is enabled.
    if (rm != nullptr && k >= 0 && k < static_cast<int>(CHEST_TYPE::Gold)) rm->SelectedChestSector = rm->Row(kind);
    PopupManager* popups = PopupManager::instance;
    if (popups == nullptr || !popupTemplateExists("ChestInfoPopup", popups->ChestInfoPopup)) return nullptr;
    platform::GameObject* canvas = popupCanvas("ChestInfoPopup");
    if (canvas == nullptr) return nullptr;
    platform::GameObject* popup = platform::world().instantiate(popups->ChestInfoPopup, canvas);
    // With no picture to stand beside, the popup is returned where it was created.
    if (popup == nullptr || at == nullptr) return popup;
    // Beside the picture, towards the middle of the screen, and whole on it.
    platform::Vec3 p = canvas->transform().inverseTransformPoint(at->transform().position());
    const auto* screen = canvas->getComponent<platform::UIRect>();
    // A canvas with no rectangle or no size counts as 1080 by 1920, so the limits below still make
    // sense.
    const platform::Vec2 size = screen != nullptr ? screen->size() : platform::Vec2{0, 0};
    const float halfW = size.x > 0 ? size.x / 2 : 540;
    const float halfH = size.y > 0 ? size.y / 2 : 960;
    // On a canvas 1080 wide, a picture at -400 puts the popup at -70 and one at 100 puts it at
    // -230. The clamp then keeps the centre within -300 to 300, so that half the popup's width
    // fits on either side.
    p.x += p.x < 0 ? kInfoOffset : -kInfoOffset;
    p.x = std::clamp(p.x, -halfW + kInfoHalfWidth, halfW - kInfoHalfWidth);
    p.y = std::clamp(p.y, -halfH + kInfoHalfHeight, halfH - kInfoHalfHeight);
    popup->transform().setLocalPosition(p);
    return popup;
}

void ShowChestInfo::ShowInfoChest() { infoPopupObje = OpenChestInfo(ChestType, &gameObject()); }

// The label is on this component's own object. The count is read at each call and not watched, so
// a later draw shows only after another Refresh.
void ShowCounterRewardPopup::Refresh() {
    setLabelText(&gameObject(), std::to_string(platform::prefs().getInt("OpenedRewardPopupCount")));
}

void registerChestInfoPopup() {
    platform::registry()
        .add<ChestInfoPopup>("ChestInfoPopup")
        .field("Friend", &ChestInfoPopup::Friend)
        .field("FriendText", &ChestInfoPopup::FriendText)
        .field("Booster", &ChestInfoPopup::Booster)
        .field("BoosterText", &ChestInfoPopup::BoosterText)
        .field("FriendCard", &ChestInfoPopup::FriendCard)
        .field("FriendCardText", &ChestInfoPopup::FriendCardText)
        .field("BoosterCard", &ChestInfoPopup::BoosterCard)
        .field("BoosterCardText", &ChestInfoPopup::BoosterCardText)
        .field("Gem", &ChestInfoPopup::Gem)
        .field("GemText", &ChestInfoPopup::GemText)
        .field("Gold", &ChestInfoPopup::Gold)
        .field("GoldText", &ChestInfoPopup::GoldText)
        .field("UnlimitedLife", &ChestInfoPopup::UnlimitedLife)
        .field("UnlimitedLifeText", &ChestInfoPopup::UnlimitedLifeText)
        .field("Panel", &ChestInfoPopup::Panel)
        .field("Title", &ChestInfoPopup::Title);
    // infoPopupObje is left out because ShowInfoChest fills it while the game runs.
    platform::registry()
        .add<ShowChestInfo>("ShowChestInfo")
        .field("ChestType", &ShowChestInfo::ChestType)
        .method("ShowInfoChest", &ShowChestInfo::ShowInfoChest);
    platform::registry()
        .add<ShowCounterRewardPopup>("ShowCounterRewardPopup")
        .method("Refresh", &ShowCounterRewardPopup::Refresh);
}

}  // namespace tussle
