#pragma once

#include "data/DataCard.h"
#include "engine/RememberedCast.h"

#include <memory>

// std::dynamic_pointer_cast for a card's record, with the class walk
// remembered per record class: every new card casts its record in SetData.
template <typename Record>
std::shared_ptr<Record> RecordAs(const std::shared_ptr<DataCard>& data) {
    Record* const record = RememberedCast<Record, DataCard>::Of(data.get());
    return record ? std::shared_ptr<Record>(data, record) : nullptr;
}
