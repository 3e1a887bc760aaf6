/*
 * Holds the editing logic of a text field and the single focus shared by all fields. Typing and
 * backspace build a new string and go through setText, which filters it, updates the label and
 * placeholder, and notifies only if the stored text changed.
 */
#include "platform/ui/input_field.hpp"

#include "platform/ui/binding.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"

namespace platform {

namespace {
ComponentRef<InputField> g_focus;
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// Steps one UTF-8 sequence at a time. With limit 2, "a", a tab, "é", "b" gives "aé": the tab is
// dropped without being counted, and the two bytes of "é" count once.
std::string limitPlainText(const std::string& s, int limit) {
    std::string out;
    out.reserve(s.size());
    int count = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = 1;
        while (i + len < s.size() && isContinuation(static_cast<unsigned char>(s[i + len])) && len < 4) ++len;
        bool control = c < 0x20 || c == 0x7F;
        if (!control) {
            if (limit > 0 && count >= limit) break;
            out.append(s, i, len);
            ++count;
        }
        i += len;
    }
    return out;
}

void InputField::setTextWithoutNotify(std::string t) {
    text_ = limitPlainText(t, characterLimit);
    refresh();
}

void InputField::setText(std::string t) {
    std::string before = text_;
    // Compare after filtering: typing past the limit leaves the text as it was and fires nothing.
    setTextWithoutNotify(std::move(t));
    if (text_ != before) changed();
}

bool InputField::isFocused() const { return g_focus.get() == this; }
InputField* InputField::focused() { return g_focus.get(); }

bool InputField::isInteractable() const { return interactable && uiGroupsInteractable(&gameObject()); }

void InputField::activate() {
    if (!isActiveAndEnabled() || !isInteractable() || isFocused()) return;
    // The old field's end-edit callbacks run before this one takes the focus.
    if (InputField* other = focused()) other->deactivate();
    g_focus = this;
}

void InputField::deactivate() {
    if (!isFocused()) return;
    // Focus is cleared before the callbacks, so a deactivate() made from inside one returns at
    // once.
    g_focus = ComponentRef<InputField>();
    ObjectRef self = object();
    invokeWithValue(onEndEdit, &gameObject(), Value(text_));
    // The handler may have destroyed this object; members must not be touched then.
    if (!self) return;
    // Iterate over copies, since a listener may add listeners or destroy the field.
    auto list = ended_;
    std::string t = text_;
    for (auto& fn : list)
        if (fn) fn(t);
}

void InputField::typeText(const std::string& utf8) { setText(text_ + utf8); }

void InputField::backspace() {
    if (text_.empty()) return;
    // Drop the continuation bytes first, then the lead byte, so a whole character goes.
    std::string t = text_;
    while (!t.empty() && isContinuation(static_cast<unsigned char>(t.back()))) t.pop_back();
    if (!t.empty()) t.pop_back();
    setText(std::move(t));
}

void InputField::submit() { deactivate(); }

void InputField::changed() {
    ObjectRef self = object();
    invokeWithValue(onValueChanged, &gameObject(), Value(text_));
    if (!self) return;
    auto list = changed_;
    std::string t = text_;
    for (auto& fn : list)
        if (fn) fn(t);
}

void InputField::refresh() {
    if (GameObject* o = textLabel.get())
        if (auto* l = o->getComponent<Label>()) l->text = text_;
    if (GameObject* p = placeholder.get())
        if (p->activeSelf() != text_.empty()) p->setActive(text_.empty());
}

}  // namespace platform
