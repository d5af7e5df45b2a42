/*
 * Lets SkillAntidote::Contact do the curing and returns its answer; without an owner, Use returns
 * false.
 */
#include "cards/ConsumeAntidote.h"

#include "data/DataAntidote.h"
#include "skills/SkillAntidote.h"

ConsumeAntidote::ConsumeAntidote(ICard* owner, std::shared_ptr<DataAntidote> record)
    : m_owner(owner), m_data(record), m_card(std::move(record)) {}

bool ConsumeAntidote::Use() { return m_owner && SkillAntidote::Contact(*m_owner, m_data, true); }
