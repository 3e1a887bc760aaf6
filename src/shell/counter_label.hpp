#pragma once
// CounterLabel: a small count badge (the PopupManager's CounterLabel
// template), put on power icons and reward icons; CounterLabelText is the
// object whose text label shows the count.
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

class CounterLabel : public platform::Component {
public:
    platform::ObjectRef CounterLabelText;

    // Shows `text` on the badge's label (its own when CounterLabelText is none).
    void SetText(const std::string& text);
};

void registerCounterLabel();

}  // namespace tussle
