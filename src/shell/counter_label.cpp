/*
 * Finds the text label behind a count badge and writes the text to it. The object's own label
 * wins; failing that, the first found among its children, where true also takes in inactive ones,
 * and without any label the call does nothing.
 */
#include "shell/counter_label.hpp"

#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"

namespace tussle {

void CounterLabel::SetText(const std::string& text) {
    platform::GameObject* obj = CounterLabelText ? CounterLabelText.get() : &gameObject();
    platform::Label* label = obj->getComponent<platform::Label>();
    if (label == nullptr) label = obj->getComponentInChildren<platform::Label>(true);
    if (label != nullptr) label->setText(text);
}

void registerCounterLabel() {
    platform::registry().add<CounterLabel>("CounterLabel").field("CounterLabelText", &CounterLabel::CounterLabelText);
}

}  // namespace tussle
