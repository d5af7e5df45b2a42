#pragma once

#include <string>

class DataTextGroup;

// Notices that the text tables were reloaded in another language, so a panel
// that is on screen can put its texts in the new language at once.
class LanguageWatch {
public:
    // True once after every reload of the text table (and on the first call).
    bool Changed();

private:
    const DataTextGroup* m_table = nullptr;
    std::string m_language;
};
