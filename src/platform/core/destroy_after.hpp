#pragma once
// Ends its object's life a set time after the object wakes: effects that are
// instantiated per use (trails, bursts) clear themselves away once played.
// Also answers "DestroySelf" by name, so animation events can end an object.
#include "platform/core/object.hpp"

namespace platform {

class DestroyAfter : public Component {
public:
    float seconds = 1;  // <= 0: only "DestroySelf" ends the object
    void start() override;
    void destroySelf();
};

}  // namespace platform
