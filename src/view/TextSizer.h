#pragma once

#include "engine/Component.h"

#include <string_view>

class Text;

// Fits the width of its rectangle to its text on the first frame.
class TextSizer : public Component {
public:
    // The width the text needs at its font size. Without font metrics this is
    // an estimate: 0.55 em per narrow character, 1 em per wide (Hangul, CJK).
    static float PreferredWidth(std::string_view text, int fontSize);

protected:
    void OnStart() override;

private:
    Text* m_text = nullptr;
};
