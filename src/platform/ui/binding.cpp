/*
 * Fills the calls without an argument in a copy of the binding, so the original can take a
 * different value next time.
 */
#include "platform/ui/binding.hpp"

namespace platform {

void invokeWithValue(const EventBinding& binding, GameObject* self, const Value& value) {
    if (binding.empty()) return;
    EventBinding withValue = binding;
    for (BoundCall& c : withValue.calls)
        if (std::holds_alternative<std::monostate>(c.arg)) c.arg = value;
    withValue.invoke(self);
}

}  // namespace platform
