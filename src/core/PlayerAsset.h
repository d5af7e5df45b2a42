#pragma once

#include "data/eHeroType.h"
#include "engine/Component.h"

#include <cstdint>
#include <string_view>

class KeyValueStore;
struct DBUser;

// The player's banked gold and the heroes unlocked with it.
class PlayerAsset : public Component {
public:
    std::int64_t GetGold() const { return m_gold; }
    void SetGold(std::int64_t gold) { m_gold = gold; }
    void AddGold(int gold) { m_gold += gold; }
    // Takes `gold` when the player has that much; otherwise changes nothing and answers false.
    bool SubGold(int gold);

    bool IsUnlockedCharacter(eHeroType type) const;
    void UnlockCharacter(eHeroType type);

    // Copies gold and the Girl unlock from a player record; an unlock already held stays.
    void Set(const DBUser* user);
    // Queues a write of the signed-in player's record; nothing without a signed-in user.
    void SaveDB();
    void SaveLocal();
    void LoadLocal();
    void LoadLocalGold();
    void LoadLocalCharacters();
    void SaveLocalBool(std::string_view name, bool value);
    void LoadLocalBool(std::string_view name, bool& variable);

private:
    KeyValueStore& Store() const;

    std::int64_t m_gold = 0;
    bool m_unlockCharacter2 = false;
    bool m_unlockCharacter3 = false;
};
