#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>

class Button;
class Image;
class Text;

// The menu's daily challenge: the button "Daily" with its label "Text" and
// the line "Note" below it. Ready, it shows the time left until the next
// daily, and a tap takes the day's ticket and starts the run on the day's
// seed and hero. Without the service, or for a guest, it is off and the note
// says why; once the attempt is used it says so and leads to the daily ranking.
class DailyButton : public Component {
public:
    enum class eState { Offline, SignedOut, Loading, Ready, Starting, Used, Failed };

    eState State() const { return m_state; }
    std::string Label() const;
    std::string Note() const;
    void OnClick();

    // "4h 12m": whole hours and minutes of `seconds`, rounded up to the minute.
    static std::string TimeLeft(std::int64_t seconds);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    eState StateNow() const;
    float Now() const;
    void Refresh();

    Button* m_button = nullptr;
    Image* m_face = nullptr;
    Text* m_label = nullptr;
    Text* m_note = nullptr;
    Color m_fill;
    eState m_state = eState::Loading;
    // A ticket was asked for by a tap on this screen.
    bool m_starting = false;
    bool m_failed = false;
};
