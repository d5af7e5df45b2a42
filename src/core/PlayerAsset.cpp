/*
 * Keeps the gold and the hero unlocks in memory and copies them to or from two places, the
 * device's key-value store and the signed-in player's cloud record. Spending and unlocking touch
 * only the members, so a caller must save afterwards for the change to last. The cloud record is
 * built from the gold and the Girl unlock; the Fatty unlock is written to the device store alone.
 */
#include "core/PlayerAsset.h"

#include "core/GVar.h"
#include "engine/IPlatform.h"
#include "engine/KeyValueStore.h"
#include "engine/World.h"
#include "online/CloudAPI.h"
#include "online/CloudJobSaveUser.h"
#include "online/CloudQueue.h"
#include "online/DBUser.h"

#include <charconv>
#include <string>

KeyValueStore& PlayerAsset::Store() const { return GetWorld().Platform().Prefs(); }

bool PlayerAsset::SubGold(int gold) {
    // With 50 gold a price of 50 succeeds and leaves 0, while 51 is refused.
    if (m_gold < gold) {
        return false;
    }
    m_gold -= gold;
    return true;
}

bool PlayerAsset::IsUnlockedCharacter(eHeroType type) const {
    switch (type) {
        case eHeroType::Girl: return m_unlockCharacter3;
        case eHeroType::Fatty: return m_unlockCharacter2;
        // Other heroes have no unlock flag here, so the answer for them is false.
        default: return false;
    }
}

void PlayerAsset::UnlockCharacter(eHeroType type) {
    switch (type) {
        case eHeroType::Girl: m_unlockCharacter3 = true; break;
        case eHeroType::Fatty: m_unlockCharacter2 = true; break;
        default: break;
    }
}

void PlayerAsset::Set(const DBUser* user) {
    if (!user) {
        return;
    }
    // The record's gold replaces the balance and is not added to it.
    m_gold = user->gold;
    if (user->unlock_character_3) {
        m_unlockCharacter3 = true;
    }
}

void PlayerAsset::SaveDB() {
    CloudAPI& cloud = GVar::Cloud();
    if (!cloud.User) {
        return;
    }
    // The record is built from the present values, while the write itself waits its turn in the
    // queue.
    DBUser record(cloud.UserName(), m_gold, m_unlockCharacter3);
    cloud.Queue().Push(std::make_shared<CloudJobSaveUser>(cloud.DB, cloud.UserID(), std::move(record)));
}

void PlayerAsset::SaveLocal() {
    KeyValueStore::Batch batch(Store());
    Store().SetString("Asset_Gold", std::to_string(m_gold));
    SaveLocalBool("unlock_character_2", m_unlockCharacter2);
    SaveLocalBool("unlock_character_3", m_unlockCharacter3);
}

void PlayerAsset::LoadLocal() {
    LoadLocalGold();
    LoadLocalCharacters();
}

void PlayerAsset::LoadLocalGold() {
    const std::string text = Store().GetString("Asset_Gold", "0");
    std::int64_t gold = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, gold);
    // The whole text must be a number that fits 64 bits: "120" loads as 120, but an empty text,
    // "12x" or a number out of range loads as 0.
    m_gold = (error == std::errc() && ptr == end) ? gold : 0;
}

void PlayerAsset::LoadLocalCharacters() {
    LoadLocalBool("unlock_character_2", m_unlockCharacter2);
    LoadLocalBool("unlock_character_3", m_unlockCharacter3);
}

void PlayerAsset::SaveLocalBool(std::string_view name, bool value) { Store().SetInt(name, value ? 1 : 0); }

void PlayerAsset::LoadLocalBool(std::string_view name, bool& variable) {
    if (const auto stored = Store().GetInt(name)) {
        variable = *stored > 0;
    }
}
