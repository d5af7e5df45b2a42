/*
 * Works out in every update what the daily challenge allows and shows it through the button's
 * colour, label and note. OnUpdate first settles a pending ticket, then Refresh stores the result
 * of StateNow in m_state, which Label, Note and OnClick read. A tap only asks for the ticket and
 * sets m_starting; the run begins in a later OnUpdate, once the outcome has arrived. A used
 * attempt leads to the ranking instead.
 */
#include "scenes/DailyButton.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Singleton.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "online/CloudAPI.h"
#include "online/PlayGame.h"
#include "scenes/GameScenes.h"
#include "scenes/UiKit.h"
#include "ui/SceneObjectUtil.h"

void DailyButton::OnCreate() {
    m_button = Object().GetComponent<Button>();
    m_face = Object().GetComponent<Image>();
    m_label = SceneObjectUtil::FindComponentInChildren<Text>(this, "Text");
    m_note = SceneObjectUtil::FindComponentInChildren<Text>(this, "Note");
    if (m_face) {
        // Kept because Refresh overwrites the face's colour while the button is off and needs the
        // layout's colour to restore it.
        m_fill = m_face->color;
    }
    if (m_button) {
        m_button->onClick.Add([this] { OnClick(); });
    }
}

float DailyButton::Now() const { return GetTime().realtimeSinceStartup; }

// The first matching case wins, so the order of the checks is the priority of the states.
DailyButton::eState DailyButton::StateNow() const {
    if (!Singleton::IsInitialized()) {
        return eState::Offline;
    }
    const CloudAPI& cloud = GVar::Cloud();
    const DailyPlay& daily = GVar::GS().Daily();
    if (!cloud.IsReady()) {
        return eState::Offline;
    }
    // A guest cannot take a ticket, whatever the service says of the day.
    if (cloud.UserID().empty()) {
        return eState::SignedOut;
    }
    // A failed load counts only while there is no challenge to show; one already held stays
    // playable.
    if (daily.LoadFailed() && !daily.Challenge()) {
        return eState::Offline;
    }
    // Checked ahead of IsUsed, so a pending ticket keeps the button off until OnUpdate has handled
    // its outcome.
    if (m_starting) {
        return eState::Starting;
    }
    if (!daily.Challenge()) {
        return eState::Loading;
    }
    if (daily.IsUsed()) {
        return eState::Used;
    }
    return m_failed ? eState::Failed : eState::Ready;
}

std::string DailyButton::TimeLeft(std::int64_t seconds) {
    // Adding 59 before the division rounds up: 15121 seconds give 253 minutes, shown as 4 and 13,
    // and a single second still gives 1 minute. Negative input counts as zero.
    const std::int64_t minutes = (std::max<std::int64_t>(0, seconds) + 59) / 60;
    return TextFormat::Format(GVar::Texts().Find("daily_time_format"), static_cast<long long>(minutes / 60),
                              static_cast<long long>(minutes % 60));
}

std::string DailyButton::Label() const {
    return GVar::Texts().Find(m_state == eState::Used ? "daily_used" : "daily_button");
}

std::string DailyButton::Note() const {
    const DataTextGroup& texts = GVar::Texts();
    const std::string left = TimeLeft(GVar::GS().Daily().SecondsLeft(Now()));
    switch (m_state) {
        case eState::Offline:
            return texts.Find("daily_offline");
        case eState::SignedOut:
            return texts.Find("daily_sign_in");
        case eState::Loading:
        case eState::Starting:
            return texts.Find("loading_now");
        case eState::Ready:
            return TextFormat::Format(texts.Find("daily_time_left_format"), left);
        case eState::Used:
            return TextFormat::Format(texts.Find("daily_used_note"), left);
        case eState::Failed:
            return texts.Find("daily_failed");
    }
    return "";
}

void DailyButton::OnUpdate() {
    if (m_starting && Singleton::IsInitialized()) {
        const auto outcome = GVar::GS().Daily().TicketOutcome();
        if (outcome) {
            // Cleared for each outcome, so one ticket is acted on once and a failed one can be
            // tried again.
            m_starting = false;
            if (*outcome == DailyPlay::eTicketOutcome::Taken) {
                GameInstance& game = GVar::Game();
                game.GameType = eGameType::Single4x4;
                // Without a challenge at hand the hero chosen before stays.
                game.HeroID = GVar::GS().Daily().Challenge() ? GVar::GS().Daily().Challenge()->hero : game.HeroID;
                Log::Write("Daily run started");
                GetWorld().LoadScene(GameScenes::Main);
            } else if (*outcome == DailyPlay::eTicketOutcome::Used) {
                GVar::Game().ShowDailyRanking = true;
                GetWorld().LoadScene(GameScenes::Score);
            } else {
                m_failed = true;
            }
        }
    }
    Refresh();
}

void DailyButton::Refresh() {
    // Must come first: the label and note below are built from m_state.
    m_state = StateNow();
    const bool on = m_state == eState::Ready || m_state == eState::Used || m_state == eState::Failed;
    if (m_button) {
        m_button->interactable = on;
    }
    if (m_face) {
        m_face->color = on ? m_fill : UiStyle::Surface;
    }
    if (m_label) {
        const std::string label = Label();
        if (m_label->text != label) {
            m_label->text = label;
        }
        m_label->color = on ? UiKit::TextColorOn(m_fill) : UiStyle::TextMuted;
    }
    if (m_note) {
        m_note->color = on ? UiKit::TextColorOn(m_fill) : UiStyle::TextMuted;
        const std::string note = Note();
        if (m_note->text != note) {
            m_note->text = note;
        }
    }
}

void DailyButton::OnClick() {
    // Tests the state of the last Refresh, as OnClick is public and can be called without the
    // button being interactable.
    if (m_state != eState::Ready && m_state != eState::Used && m_state != eState::Failed) {
        return;
    }
    GVar::Sound().PlayClick(false);
    if (m_state == eState::Used) {
        GVar::Game().ShowDailyRanking = true;
        GetWorld().LoadScene(GameScenes::Score);
        return;
    }
    // Forgets the earlier failure, so a tap in the Failed state is a retry.
    m_failed = false;
    m_starting = true;
    GVar::GS().Daily().TakeTicket();
    Refresh();
}
