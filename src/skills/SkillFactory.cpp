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

#include <type_traits>

namespace {

template <typename T>
ISkill* Make(const SkillInitParam& param, SkillBase** stepped) {
    T& skill = TemplatePool::AddKept<T>(param.caster->GetSceneObject());
    skill.Init(param);
    if constexpr (std::is_base_of_v<SkillBase, T>) {
        if (stepped) {
            *stepped = &skill;
        }
    }
    return &skill;
}

}  // namespace

ISkill* SkillFactory::Create(const SkillInitParam& param, SkillBase** stepped) {
    if (stepped) {
        *stepped = nullptr;
    }
    if (!param.IsValid()) {
        return nullptr;
    }
    switch (param.data->Type) {
    case eSkillType::None: return Make<SkillNone>(param, stepped);
    case eSkillType::SkipTurn: return Make<SkillSkipTurn>(param, stepped);
    case eSkillType::HeroAttack: return Make<SkillHeroAttack>(param, stepped);
    case eSkillType::MonsterAttack: return Make<SkillMonsterAttack>(param, stepped);
    case eSkillType::Heart: return Make<SkillHeart>(param, stepped);
    case eSkillType::Poison: return Make<SkillPoison>(param, stepped);
    case eSkillType::Antidote: return Make<SkillAntidote>(param, stepped);
    case eSkillType::Potion: return Make<SkillPotion>(param, stepped);
    case eSkillType::Shield: return Make<SkillShield>(param, stepped);
    case eSkillType::Weapon: return Make<SkillWeapon>(param, stepped);
    case eSkillType::Random: return Make<SkillRandom>(param, stepped);
    case eSkillType::Gold: return Make<SkillGold>(param, stepped);
    case eSkillType::Blocker: return Make<SkillBlocker>(param, stepped);
    case eSkillType::Trash: return Make<SkillTrash>(param, stepped);
    case eSkillType::Eat: return Make<SkillEat>(param, stepped);
    case eSkillType::Change: return Make<SkillChange>(param, stepped);
    case eSkillType::Throw: return Make<SkillThrow>(param, stepped);
    case eSkillType::Dash: return Make<SkillDash>(param, stepped);
    case eSkillType::Invalid: break;
    }
    return nullptr;
}
