/*
 * Tells whether a loot draw holds a record and picks the picture to show for it.
 */
#include "data/LootResult.h"

bool LootResult::IsValid() const { return blocker || weapon || shield || heart || antidote || potion || gold; }

SpriteRef LootResult::GetSprite() const {
    // The order decides when several are set: with a weapon and gold, the weapon's sprite is
    // returned.
    const DataCard* records[] = {blocker.get(), weapon.get(), shield.get(), heart.get(),
                                 antidote.get(), potion.get(), gold.get()};
    for (const DataCard* record : records) {
        if (record != nullptr) {
            return record->Sprite;
        }
    }
    return nullptr;
}
