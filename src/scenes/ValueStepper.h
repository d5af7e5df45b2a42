#pragma once

#include "engine/Component.h"

#include <functional>
#include <string_view>

class Button;
class Text;

// A value set in steps: the child buttons "Less" and "More" on either side of
// the child text "Value". Each tap calls onStep with -1 or +1; the screen
// changes its setting, then shows the new value and which way it can still go.
class ValueStepper : public Component {
public:
    std::function<void(int step)> onStep;

    void Show(std::string_view value, bool canLess, bool canMore);

protected:
    void OnCreate() override;

private:
    Button* m_less = nullptr;
    Button* m_more = nullptr;
    Text* m_value = nullptr;
};
