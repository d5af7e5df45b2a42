/*
 * Filters state changes for items: a request for Loot reaches CardBase as Destroy.
 */
#include "cards/CardItem.h"

void CardItem::ChangeState(eCardState state) {
    CardBase::ChangeState(state == eCardState::Normal ? eCardState::Normal : eCardState::Destroy);
}
