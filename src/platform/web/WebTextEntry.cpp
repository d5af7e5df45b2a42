#include "platform/web/WebTextEntry.h"

#include "engine/InputField.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/web/WebKeyPress.h"
#include "platform/web/WebProbe.h"

#include <SDL.h>
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace {

EM_JS(void, TellTextFields, (const char* state), {
    if (Module['tapcrawlTextFields']) Module['tapcrawlTextFields'](JSON.parse(UTF8ToString(state)));
});

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A text input event holds at most 31 bytes: longer text (a paste) goes in
// pieces cut between characters.
void PushText(const std::string& text) {
    constexpr std::size_t kMaxBytes = sizeof(SDL_TextInputEvent::text) - 1;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.size(), start + kMaxBytes);
        while (end < text.size() && end > start && IsContinuationByte(text[end])) {
            --end;
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, text.data() + start, end - start);
        SDL_PushEvent(&event);
        start = end;
    }
}

}  // namespace

void WebTextEntry::Edit(int erase, std::string text) {
    if (erase <= 0 && text.empty()) {
        return;
    }
    m_steps.push_back({std::max(erase, 0), std::move(text), false});
}

void WebTextEntry::Submit() { m_steps.push_back({0, {}, true}); }

void WebTextEntry::EndEditing() { m_endEditing = true; }

void WebTextEntry::BeforeFrame(World& world) {
    DeliverSteps();
    // Ending waits until everything typed before it has reached the field.
    if (m_endEditing && m_steps.empty()) {
        m_endEditing = false;
        if (InputField* field = world.Service<InputField>()) {
            field->Blur();
        }
    }
}

// A field applies one Backspace per frame and before the frame's text, so a
// frame takes at most one erased character, and none after text was typed in
// it; the rest waits for the following frames. Enter ends a frame's typing.
void WebTextEntry::DeliverSteps() {
    bool erased = false;
    bool typed = false;
    while (!m_steps.empty()) {
        Step& step = m_steps.front();
        if (step.erase > 0) {
            if (erased || typed) {
                return;
            }
            WebKeyPress::Push(SDLK_BACKSPACE);
            erased = true;
            if (--step.erase > 0) {
                return;
            }
        }
        if (!step.text.empty()) {
            PushText(step.text);
            typed = true;
        }
        const bool submit = step.submit;
        m_steps.pop_front();
        if (submit) {
            WebKeyPress::Push(SDLK_RETURN);
            return;
        }
    }
}

void WebTextEntry::AfterFrame(const World& world) {
    nlohmann::json fields = nlohmann::json::array();
    const InputField* focused = world.Service<InputField>();
    for (const InputField* field : world.FindAll<InputField>()) {
        if (!field->IsInteractable()) {
            continue;
        }
        fields.push_back({{"rect", WebProbe::CanvasFractions(world, field->Object())},
                          {"password", field->contentType == InputField::eContentType::Password},
                          {"focused", field == focused && field->IsFocused()},
                          {"text", field->GetText()}});
    }
    const bool any = !fields.empty();
    // "settled": every edit the page sent has reached the game, so the page
    // may take the field's text as the truth (a field may cut what was typed).
    std::string state = nlohmann::json{{"fields", std::move(fields)}, {"settled", m_steps.empty()}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (state == m_told && !any) {
        return;
    }
    m_told = std::move(state);
    TellTextFields(m_told.c_str());
}
