#include "board/engine/help_popup.hpp"

#include "board/engine/item_grid.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "shell/manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

void removeMapHelp() {
    for (const char* name :
         {"HelpPopupMap(Clone)", "DiffuseMap(Clone)", "Arrow(Clone)", "Hand(Clone)", "HandBoard(Clone)"}) {
        if (platform::GameObject* obj = platform::world().find(name)) platform::world().destroy(obj);
    }
    if (Manager* m = Manager::instance) m->pause = false;
}

}  // namespace

void HelpPopup::start() {
    if (const Manager* m = Manager::instance) setLabelText(InfoText, m->MessageBoardInfo);
}

void HelpPopup::CloseHelpMap() { removeMapHelp(); }

void HelpPopup::Continue() {
    if (itemGrid* board = itemGrid::instance) {
        board->CloseHelp();
        return;
    }
    platform::world().destroy(&gameObject());
    if (Manager* m = Manager::instance) m->pause = false;
}

void TapAndDestroy::CloseHelpMap() { removeMapHelp(); }

void TapAndDestroy::update() {
    const platform::Input* in = platform::Input::current();
    Manager* m = Manager::instance;
    if (in == nullptr || !in->pointerUp() || m == nullptr || m->CurrentScene != CURRENT_SCENE::MAP) return;
    m->MessageBoardInfo.clear();
    CloseHelpMap();
    platform::world().destroy(&gameObject());
}

void SkipTutorial::Skip() {
    for (const char* name : {"Arrow(Clone)", "Diffuse(Clone)", "Hand(Clone)", "HandBoard(Clone)", "HelpPopup(Clone)",
                             "HelpPopupMap(Clone)"}) {
        if (platform::GameObject* obj = platform::world().find(name)) platform::world().destroy(obj);
    }
    if (itemGrid* g = itemGrid::instance) {
        // The lesson is over for good: its routine stops (so no later step
        // comes back) and its pieces return to the board's layers.
        g->StopHelp();
        g->RestoreTutorialPieces();
        g->helpBoard = false;
        g->lockSwap = false;
        g->lockSwapHelp = false;
        g->huntering = false;
        g->merging = false;
        g->_StateHelp = itemGrid::StateHelp::None;
        g->TutorialCubesList.clear();
    }
    if (Manager* m = Manager::instance) m->pause = false;
    if (platform::GameObject* bubble = platform::world().find("SpeechBubblePopup(Clone)"))
        platform::world().destroy(bubble);
    platform::world().destroy(&gameObject());
}

void registerHelpPopup() {
    platform::registry()
        .add<HelpPopup>("HelpPopup")
        .field("InfoText", &HelpPopup::InfoText)
        .field("HelpText", &HelpPopup::InfoText)
        .method("CloseHelpMap", &HelpPopup::CloseHelpMap)
        .method("Continue", &HelpPopup::Continue);
    platform::registry().add<TapAndDestroy>("TapAndDestroy").method("CloseHelpMap", &TapAndDestroy::CloseHelpMap);
    platform::registry().add<SkipTutorial>("SkipTutorial").method("Skip", &SkipTutorial::Skip);
}

}  // namespace tussle
