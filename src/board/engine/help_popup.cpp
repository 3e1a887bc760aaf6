/*
 * Fills a help bubble with the message Manager holds and offers two ways to close it, both of
 * which clear Manager's pause flag.
 */
#include "board/engine/help_popup.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "shell/manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

void HelpPopup::start() {
    if (const Manager* m = Manager::instance) setLabelText(InfoText, m->MessageBoardInfo);
}

// Works by object name: one object is looked up for each name, and names not found are skipped.
void HelpPopup::CloseHelpMap() {
    for (const char* name :
         {"HelpPopupMap(Clone)", "DiffuseMap(Clone)", "Arrow(Clone)", "Hand(Clone)", "HandBoard(Clone)"}) {
        if (platform::GameObject* obj = platform::world().find(name)) platform::world().destroy(obj);
    }
    if (Manager* m = Manager::instance) m->pause = false;
}

// Removes only its own object; arrows and hands stay, unlike in CloseHelpMap().
void HelpPopup::Continue() {
    platform::world().destroy(&gameObject());
    if (Manager* m = Manager::instance) m->pause = false;
}

void registerHelpPopup() {
    platform::registry()
        .add<HelpPopup>("HelpPopup")
        .field("InfoText", &HelpPopup::InfoText)
        .method("CloseHelpMap", &HelpPopup::CloseHelpMap)
        .method("Continue", &HelpPopup::Continue);
}

}  // namespace tussle
