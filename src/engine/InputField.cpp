/*
 * Edits one line of UTF-8 text from the frame's input while the field has focus. Focus claims the
 * world's InputField service and turns text input on; OnUpdate then passes edits to SetText until
 * Enter, a press elsewhere or a loss of interactability leads to Blur, which gives both back.
 * Changes of text and focus end in Refresh, which rewrites the shown text and the placeholder.
 */
#include "engine/InputField.h"

#include "engine/IInput.h"
#include "engine/IPlatform.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace {

// UTF-8 continuation bytes have the top bits 10: in "é" (C3 A9) only A9 matches, so the pair
// counts as one character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

// The first `limit` characters of `text`, never splitting a multi-byte character.
std::string CutToCharacters(std::string text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cuts at the first byte of the character after the limit. For "aéb" (61 C3 A9 62) and
        // limit 2, `count` is 2 at index 3, so three bytes stay.
        if (!IsContinuationByte(text[i]) && count++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

void EraseLastCharacter(std::string& text) {
    while (!text.empty()) {
        const char last = text.back();
        text.pop_back();
        if (!IsContinuationByte(last)) {
            break;
        }
    }
}

// A one-line field keeps no line breaks or tabs from pasted or typed text.
std::string WithoutControlCharacters(const std::string& text) {
    std::string kept;
    for (char c : text) {
        // Without the cast, a signed char would make the bytes of multi-byte characters negative
        // and drop them.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            kept.push_back(c);
        }
    }
    return kept;
}

}  // namespace

void InputField::SetText(std::string text) {
    std::string previous = m_text;
    SetTextWithoutNotify(std::move(text));
    // Compared after the cut, so typing into a full field reports no change.
    if (m_text != previous) {
        onValueChanged.Invoke(m_text);
    }
}

void InputField::SetTextWithoutNotify(std::string text) {
    m_text = characterLimit > 0 ? CutToCharacters(std::move(text), static_cast<std::size_t>(characterLimit))
                                : std::move(text);
    Refresh();
}

// The focused field is the world's one InputField service, so focusing one
// field ends editing in any other.
void InputField::Focus() {
    if (m_focused || !IsInteractable()) {
        return;
    }
    World& world = GetWorld();
    // The other field must blur before this one registers: its Blur switches text input off, which
    // would otherwise undo the activation below.
    if (InputField* other = world.Service<InputField>(); other && other != this) {
        other->Blur();
    }
    m_focused = true;
    m_focusFrame = world.GetTime().frameCount;
    world.RegisterService<InputField>(*this);
    world.Platform().Input().SetTextInputActive(true);
    Refresh();
}

void InputField::Blur() {
    // Disabling and destroying both call Blur, and an unfocused field must not switch off the text
    // input that another field is using.
    if (!m_focused) {
        return;
    }
    m_focused = false;
    World& world = GetWorld();
    world.UnregisterService<InputField>(*this);
    world.Platform().Input().SetTextInputActive(false);
    Refresh();
}

std::string InputField::DisplayText() const {
    std::string shown = contentType == eContentType::Password ? std::string(CharacterCount(m_text), maskCharacter)
                                                               : m_text;
    if (m_focused) {
        shown += '|';
    }
    return shown;
}

void InputField::OnPointerClick(const PointerEventData&) { Focus(); }

void InputField::OnUpdate() {
    if (!m_focused) {
        return;
    }
    if (!IsInteractable() || PressedElsewhere()) {
        Blur();
        return;
    }
    if (GetTime().frameCount == m_focusFrame) {
        return;
    }
    const IInput& input = GetWorld().Platform().Input();
    std::string edited = m_text;
    // Backspace acts on the old text before typed text is added: "ab" with Backspace and "c"
    // becomes "ac", reported as one change.
    if (input.GetKeyDown(KeyCode::Backspace)) {
        EraseLastCharacter(edited);
    }
    edited += WithoutControlCharacters(input.TypedText());
    SetText(std::move(edited));
    if (input.GetKeyDown(KeyCode::Return)) {
        // Focus ends before the callbacks run, so a submit handler can focus a field without this
        // Blur undoing it.
        Blur();
        onSubmit.Invoke(m_text);
    }
}

bool InputField::PressedElsewhere() const {
    const IInput& input = GetWorld().Platform().Input();
    const ::Rect rect = Object().WorldRect();
    if (input.GetMouseButtonDown() && !rect.Contains(input.MousePosition())) {
        return true;
    }
    for (const TouchInput& touch : input.Touches()) {
        if (touch.phase == TouchPhase::Began && !rect.Contains(touch.position)) {
            return true;
        }
    }
    return false;
}

void InputField::Refresh() {
    if (textComponent) {
        textComponent->text = DisplayText();
    }
    if (placeholder) {
        // Focus hides the placeholder even while the text is empty, leaving only the caret.
        placeholder->SetActive(m_text.empty() && !m_focused);
    }
}
