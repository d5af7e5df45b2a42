#pragma once

#include "engine/Delegate.h"
#include "engine/PointerEventData.h"
#include "engine/Selectable.h"

#include <string>

class SceneObject;
class Text;

// A one-line text entry. A tap gives it focus; while focused it takes the
// frame's typed text, Backspace removes the last character and Enter submits
// and ends editing. A press anywhere else also ends editing. The field shows
// its text (masked for passwords) in `textComponent` and shows `placeholder`
// while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class eContentType { Standard, Password };

    MulticastDelegate<const std::string&> onValueChanged;
    MulticastDelegate<const std::string&> onSubmit;

    Text* textComponent = nullptr;
    SceneObject* placeholder = nullptr;
    eContentType contentType = eContentType::Standard;
    // The most characters (not bytes) the text may hold; 0 is no limit.
    int characterLimit = 0;
    char maskCharacter = '*';

    bool HasFrameHooks() const override { return true; }

    const std::string& GetText() const { return m_text; }
    // Sets the text (cut to the limit) and reports it when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const { return m_focused; }
    void Focus();
    void Blur();

    // What the text component shows: the text or its mask, and a caret while focused.
    std::string DisplayText() const;

    void OnPointerClick(const PointerEventData&) override;

protected:
    void OnStart() override { Refresh(); }
    void OnUpdate() override;
    void OnDisable() override { Blur(); }
    void OnDestroy() override { Blur(); }

private:
    // Whether a press began this frame outside the field's rectangle.
    bool PressedElsewhere() const;
    void Refresh();

    std::string m_text;
    bool m_focused = false;
    // The frame in which the field got focus: that frame's keys belonged to
    // whatever had focus before (an Enter that moved on to this field).
    long m_focusFrame = -1;
};
