/*
 * Reads and changes labels and visibility through pointers that may be null, skipping writes that
 * would change nothing.
 */
#include "shell/ui_helpers.hpp"

#include "platform/ui/graphics.hpp"

namespace tussle {

void setLabelText(platform::GameObject* obj, const std::string& text) {
    if (obj == nullptr) return;
    platform::Label* label = obj->getComponent<platform::Label>();
    if (label != nullptr && label->text != text) label->setText(text);
}

std::string labelText(const platform::GameObject* obj) {
    const platform::Label* label = obj != nullptr ? obj->getComponent<platform::Label>() : nullptr;
    return label != nullptr ? label->text : std::string();
}

// Compares the object's own flag, so one under a hidden parent is still switched; isShown() asks
// about the parents as well.
void showObject(platform::GameObject* obj, bool on) {
    if (obj != nullptr && obj->activeSelf() != on) obj->setActive(on);
}

bool isShown(const platform::ObjectRef& obj) {
    const platform::GameObject* o = obj.get();
    return o != nullptr && o->activeInHierarchy();
}

}  // namespace tussle
