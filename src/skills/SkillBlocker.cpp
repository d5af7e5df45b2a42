/*
 * Ends the contact by returning Stop, without touching the target.
 */
#include "skills/SkillBlocker.h"

SkillResult SkillBlocker::OnAttack(ICard&) { return SkillResult::Stop(); }
