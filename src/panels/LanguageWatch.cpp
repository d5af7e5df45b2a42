/*
 * Detects a text change by comparing the table's address and the configured language with those
 * kept from the previous call.
 */
#include "panels/LanguageWatch.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"

bool LanguageWatch::Changed() {
    const DataTextGroup* table = &GVar::Texts();
    const std::string& language = GVar::Config().Language;
    if (table == m_table && language == m_language) {
        return false;
    }
    // Both are stored before returning true, so the next call reports false until one differs
    // again. The first call differs because m_table starts null.
    m_table = table;
    m_language = language;
    return true;
}
