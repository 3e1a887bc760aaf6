#pragma once
// Small helpers of the game's screens over UI objects that may be missing:
// every screen reference is set in scene data and may be absent.
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

// Writes the text of the label (either kind) on `obj`; nothing when there is
// no object or label, or it already shows `text`.
void setLabelText(platform::GameObject* obj, const std::string& text);
inline void setLabelText(const platform::ObjectRef& obj, const std::string& text) { setLabelText(obj.get(), text); }
// The label's text on `obj` ("" when none).
std::string labelText(const platform::GameObject* obj);
// Shows or hides `obj` when it exists.
void showObject(platform::GameObject* obj, bool on);
inline void showObject(const platform::ObjectRef& obj, bool on) { showObject(obj.get(), on); }
bool isShown(const platform::ObjectRef& obj);

}  // namespace tussle
