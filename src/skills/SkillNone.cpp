/*
 * Keeps the slot and record, and turns the type from Invalid to None.
 */
#include "skills/SkillNone.h"

#include "skills/SkillInitParam.h"

bool SkillNone::Init(const SkillInitParam& param) {
    m_index = param.index;
    m_data = param.data;
    m_type = eSkillType::None;
    return true;
}
