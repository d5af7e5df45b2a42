#include "server/AnimationTime.h"

#include <algorithm>

std::int64_t AnimationTime::Milliseconds(const rules::RuleEvents& events, const rules::Run& after) {
    using rules::eRuleEvent;
    const rules::CardBase* hero = after.Hero();
    const std::uint32_t heroId = hero ? hero->id : 0;
    bool moved = false;
    bool turnEnded = false;
    bool struckBack = false;
    bool offer = false;
    bool died = false;
    bool diedStrikingBack = false;
    std::int64_t actionClips = 0;
    const auto& all = events.All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const rules::RuleEvent& event = all[i];
        switch (event.type) {
            case eRuleEvent::Moved: moved = true; break;
            case eRuleEvent::TurnEnded: turnEnded = true; break;
            case eRuleEvent::OfferOpened: offer = true; break;
            case eRuleEvent::Struck:
                if (turnEnded) {
                    // Strikes after the turn ended are the monsters striking back at the hero.
                    struckBack = true;
                } else if (event.card != heroId) {
                    // The hero's plain attack and its throw sound their cue, then strike with a lunge.
                    const bool lunge = i > 0 && all[i - 1].type == eRuleEvent::Cue &&
                                       (all[i - 1].cue == rules::eCue::Attack || all[i - 1].cue == rules::eCue::Throw);
                    actionClips = std::max(actionClips, lunge ? kLungeClipMs : 0);
                    if (after.FindId(event.card)) {
                        actionClips = std::max(actionClips, kHurtClipMs);
                    }
                }
                break;
            case eRuleEvent::Died:
                died = true;
                diedStrikingBack = event.value == static_cast<int>(rules::eDeath::StrikeBack);
                break;
            default: break;
        }
    }
    // The slides, then the after-action sequence's wait and the new cards' pop-up beyond it.
    const std::int64_t slides = moved ? kSlideMs + kSlideMs + std::max<std::int64_t>(0, kNewCardShowMs - kSlideMs) : 0;
    // The strike back starts once that is over; the hero's hurt clip outlasts the monsters' lunges.
    const std::int64_t strikeBack = struckBack ? slides + kHurtClipMs : 0;
    std::int64_t longest = std::max({slides, actionClips, strikeBack, offer ? kOfferDelayMs : 0});
    if (died) {
        // The death sequence waits until no clip plays, then pauses.
        longest = std::max(longest, (diedStrikingBack ? strikeBack : actionClips) + kDeathPauseMs);
    }
    return longest;
}
