/*
 * Turns a skill record into a component on the caster's scene object. Create refuses an invalid
 * param and picks the class by the record's type; Make then adds the component through
 * TemplatePool and initialises it. The caller gets a plain pointer that it does not own.
 */
#include "skills/SkillFactory.h"

#include "cards/ICard.h"
#include "data/DataSkill.h"
#include "engine/SceneObject.h"
#include "engine/TemplatePool.h"
#include "skills/SkillAntidote.h"
#include "skills/SkillBlocker.h"
#include "skills/SkillChange.h"
#include "skills/SkillDash.h"
#include "skills/SkillEat.h"
#include "skills/SkillGold.h"
#include "skills/SkillHeart.h"
#include "skills/SkillHeroAttack.h"
#include "skills/SkillInitParam.h"
#include "skills/SkillMonsterAttack.h"
#include "skills/SkillNone.h"
#include "skills/SkillPoison.h"
#include "skills/SkillPotion.h"
#include "skills/SkillRandom.h"
#include "skills/SkillShield.h"
#include "skills/SkillSkipTurn.h"
#include "skills/SkillThrow.h"
#include "skills/SkillTrash.h"
#include "skills/SkillWeapon.h"

namespace {

// A class with an Init overload of its own, such as SkillHeart, needs `using SkillBase::Init`, or
// its overload hides the one called here.
template <typename T>
ISkill* Make(const SkillInitParam& param) {
    T& skill = TemplatePool::AddKept<T>(param.caster->GetSceneObject());
    skill.Init(param);
    return &skill;
}

}  // namespace

ISkill* SkillFactory::Create(const SkillInitParam& param) {
    // Has to come first, since data and caster are dereferenced below without another check.
    if (!param.IsValid()) {
        return nullptr;
    }
    // A new skill type needs its own case here; without one, Create returns null for it.
    switch (param.data->Type) {
    // A None record still yields an object, so its slot can be queried without a null test.
    case eSkillType::None: return Make<SkillNone>(param);
    case eSkillType::SkipTurn: return Make<SkillSkipTurn>(param);
    case eSkillType::HeroAttack: return Make<SkillHeroAttack>(param);
    case eSkillType::MonsterAttack: return Make<SkillMonsterAttack>(param);
    case eSkillType::Heart: return Make<SkillHeart>(param);
    case eSkillType::Poison: return Make<SkillPoison>(param);
    // This sets only the shared part; AntidoteData comes through the other Init overload.
    case eSkillType::Antidote: return Make<SkillAntidote>(param);
    case eSkillType::Potion: return Make<SkillPotion>(param);
    case eSkillType::Shield: return Make<SkillShield>(param);
    case eSkillType::Weapon: return Make<SkillWeapon>(param);
    case eSkillType::Random: return Make<SkillRandom>(param);
    case eSkillType::Gold: return Make<SkillGold>(param);
    case eSkillType::Blocker: return Make<SkillBlocker>(param);
    case eSkillType::Trash: return Make<SkillTrash>(param);
    case eSkillType::Eat: return Make<SkillEat>(param);
    case eSkillType::Change: return Make<SkillChange>(param);
    case eSkillType::Throw: return Make<SkillThrow>(param);
    case eSkillType::Dash: return Make<SkillDash>(param);
    case eSkillType::Invalid: break;
    }
    return nullptr;
}
