#pragma once

#include <functional>
#include <string_view>

// A question asked before an action that cannot be taken back, such as
// ending a run that is still alive or a step that kills the hero. The
// screen's yes/no dialog answers it: "yes" carries the action out, "no"
// leaves everything as it was. The play screen's controls find it in the world.
class IConfirmDialog {
public:
    using ConfirmedDelegate = std::function<void()>;

    virtual ~IConfirmDialog() = default;
    // Shows `question`; `onYes` runs only when the player answers yes.
    virtual void Confirm(std::string_view question, ConfirmedDelegate onYes) = 0;
};
