#pragma once
// A one-line text entry. A click focuses it (one field has the focus at a
// time); while focused it takes the frame's typed text, backspace and enter
// from the input (delivered by dispatchUiEvents). Enter, a press anywhere
// else, or disabling the field ends the editing and runs onEndEdit. The text
// is plain: control characters are dropped and nothing is interpreted.
// `textLabel` is an object whose label shows the text; `placeholder` is an
// object shown only while the text is empty.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/ui/pointer.hpp"

namespace platform {

void registerRenderUiComponents();

class InputField : public Component, public PointerHandler {
public:
    ObjectRef textLabel;
    ObjectRef placeholder;
    int characterLimit = 0;  // characters (not bytes); 0 = no limit
    bool interactable = true;
    EventBinding onValueChanged;  // calls without an argument receive the text
    EventBinding onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; a change runs onValueChanged.
    void setText(std::string t);
    void setTextWithoutNotify(std::string t);

    bool isFocused() const;
    static InputField* focused();
    void activate();
    void deactivate();  // ends editing (onEndEdit) when focused

    // Editing, as the UI dispatcher feeds it to the focused field.
    void typeText(const std::string& utf8);
    void backspace();
    void submit();  // enter

    void addValueChangedListener(std::function<void(const std::string&)> fn) { changed_.push_back(std::move(fn)); }
    void addEndEditListener(std::function<void(const std::string&)> fn) { ended_.push_back(std::move(fn)); }

    bool isInteractable() const;

    void start() override { setTextWithoutNotify(text_); }
    void onDisable() override { deactivate(); }
    void onPointerClick(const PointerEventData&) override { activate(); }

private:
    friend void registerRenderUiComponents();
    void changed();
    void refresh();
    std::string text_;
    std::vector<std::function<void(const std::string&)>> changed_, ended_;
};

// Text with control characters removed and at most `limit` characters
// (0 = any number); counts and cuts whole UTF-8 sequences.
std::string limitPlainText(const std::string& utf8, int limit);

}  // namespace platform
