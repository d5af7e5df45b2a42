#pragma once

class CardHero;
class Stage;
class World;

// Short vibrations on a phone for what the player should feel in play: a hit
// taken, a kill and a level cleared, unless the player turned vibration off
// in the settings. After each frame it compares the run with the last frame:
// the hero's HP fell, the kill counter rose, the level rose. A run being
// rebuilt from its log, a new run and a new hero set the comparison afresh
// without a vibration.
class WebHaptics {
public:
    // Call once per frame, after the game's frame.
    void AfterFrame(const World& world);

private:
    struct Snapshot {
        const Stage* stage = nullptr;
        const CardHero* hero = nullptr;
        int turn = 0;
        int hp = 0;
        int kills = 0;
        int level = 0;
    };

    Snapshot m_last;
};
