/*
 * Builds the hero entries from the loaded table and turns the list's selection into the hero of
 * the next run. InitContents makes one child per record in table order, so a list index, a child
 * index and a table position mean the same entry. OnSelectionChanged relies on that to store the
 * chosen hero's id in the game instance.
 */
#include "scenes/CharacterListPanel.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Sound.h"
#include "data/DataHeroGroup.h"
#include "data/DataLoader.h"
#include "engine/World.h"
#include "scenes/CharacterInfoPanel.h"

void CharacterListPanel::InitContents(SceneObject& parent) {
    const auto& heroes = GVar::Data().Heroes;
    if (!heroes) {
        return;
    }
    int position = 0;
    for (const DataHeroRef& hero : heroes->data) {
        SceneObject* entry = GetWorld().Instantiate(ContentPrefab, &parent);
        if (!entry) {
            return;
        }
        if (auto* info = entry->GetComponent<CharacterInfoPanel>()) {
            info->SetData(hero, position);
        }
        // Counts on even if the prefab has no info panel, so later heroes keep their table
        // position, from which SetData derives their type.
        ++position;
    }
}

void CharacterListPanel::OnSelectionChanged(int prev, int current) {
    // The first entry is selected by the list itself when the screen opens: no click for that.
    if (prev != -1) {
        GVar::Sound().PlayClick(false);
    }
    // An index without an entry or hero leaves the earlier HeroID in place.
    if (const CharacterInfoPanel* info = GetInfoAt(current); info && info->Data) {
        GVar::Game().HeroID = info->Data->id;
    }
}

CharacterInfoPanel* CharacterListPanel::GetInfoAt(int index) const {
    // Covers an index of -1, when nothing is selected, as well as an empty list.
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return Content()->Child(static_cast<std::size_t>(index))->GetComponent<CharacterInfoPanel>();
}

DataHeroRef CharacterListPanel::GetSelectedHero() const {
    const CharacterInfoPanel* info = GetSelectedInfo();
    return info ? info->Data : nullptr;
}
