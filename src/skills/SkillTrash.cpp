/*
 * Leaves every target untouched and answers Stop.
 */
#include "skills/SkillTrash.h"

SkillResult SkillTrash::OnAttack(ICard&) { return SkillResult::Stop(); }
