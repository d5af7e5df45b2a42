#pragma once

#include "data/DataKeyedText.h"

// A description or name that content records point to by its id.
class DataTooltip : public DataKeyedText {};

using DataTooltipRef = std::shared_ptr<DataTooltip>;
