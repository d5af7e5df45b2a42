/*
 * Estimates a text's width by decoding its UTF-8 bytes into code points, weighing them as narrow
 * or wide, and scaling the sum by the font size. OnStart writes the result into the rectangle
 * once.
 */
#include "view/TextSizer.h"

#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace {
// Hangul, CJK and full-width forms take about a whole em; everything else about half of one.
bool IsWide(char32_t code) {
    return (code >= 0x1100 && code <= 0x11FF) || (code >= 0x2E80 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFF60);
}
}  // namespace

float TextSizer::PreferredWidth(std::string_view text, int fontSize) {
    constexpr float kNarrowEm = 0.55f;
    constexpr float kWideEm = 1.0f;
    float ems = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xF0) {
            length = 4;
            code = lead & 0x07u;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        }
        // Continuation bytes add six bits apiece: EA B0 80 goes from 0xA to 0x2B0 to 0xAC00, which
        // is wide. The bound on i + k keeps a sequence cut off at the end from reading past the
        // text.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        ems += IsWide(code) ? kWideEm : kNarrowEm;
        i += length;
    }
    return ems * static_cast<float>(fontSize);
}

void TextSizer::OnStart() {
    m_text = Object().GetComponent<Text>();
    if (m_text) {
        Object().Rect().sizeDelta.x = PreferredWidth(m_text->text, m_text->fontSize);
    }
}
