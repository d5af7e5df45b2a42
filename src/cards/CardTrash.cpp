/*
 * Checks the record's kind, then stores it before switching to Loot, so the state change already
 * finds the record.
 */
#include "cards/CardTrash.h"

#include "cards/RecordCast.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "data/DataTrash.h"

void CardTrash::SetData(const std::shared_ptr<DataCard>& data) {
    if (!RecordAs<DataTrash>(data)) {
        return;
    }
    SetRecord(data);
    ChangeState(eCardState::Loot);
}

void CardTrash::OnLoot() { GVar::Sound().PlayMove(); }
