#pragma once

#include "data/DataKeyedText.h"

// A label, message or format of the text table, found in code by its key.
class DataText : public DataKeyedText {};

using DataTextRef = std::shared_ptr<DataText>;
