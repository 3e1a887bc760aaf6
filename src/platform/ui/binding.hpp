#pragma once
// Bound calls that carry the widget's new value: a call bound in data without
// an argument of its own receives the value (a slider's float, a field's text).
#include "platform/core/registry.hpp"

namespace platform {

void invokeWithValue(const EventBinding& binding, GameObject* self, const Value& value);

}  // namespace platform
