#pragma once

#include "data/DataHero.h"
#include "scenes/ScrollList.h"

class CharacterInfoPanel;

// The hero selection list: one entry per record of the hero table, in table
// order. The selected hero is the one the next run is played with.
class CharacterListPanel : public ScrollList {
public:
    CharacterInfoPanel* GetInfoAt(int index) const;
    CharacterInfoPanel* GetSelectedInfo() const { return GetInfoAt(Selected); }
    DataHeroRef GetSelectedHero() const;

protected:
    void InitContents(SceneObject& parent) override;
    void OnSelectionChanged(int prev, int current) override;
};
