/*
 * Runs a box that may have a price and a countdown, both taken from its record. TouchAllowed and
 * RefusalText read the same Gold statistic, so the price checked is the price shown.
 */
#include "cards/CardRandom.h"

#include "cards/RecordCast.h"
#include "core/GVar.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "data/DataRandom.h"
#include "data/DataTextGroup.h"
#include "engine/RememberedCast.h"
#include "engine/SceneObject.h"
#include "engine/TemplatePool.h"
#include "skills/SkillRandom.h"
#include "view/CardRandomView.h"

ICardView& CardRandom::CreateView() { return TemplatePool::AddKept<CardRandomView>(Object()); }

void CardRandom::SetData(const std::shared_ptr<DataCard>& data) {
    auto box = RecordAs<DataRandom>(data);
    if (!box) {
        return;
    }
    // A price or life time of 0 or less is not written, leaving that statistic as it was.
    if (box->gold > 0) {
        SetGold(box->gold, false);
    }
    if (box->turn > 0) {
        SetLifeTime(box->turn, false);
    }
    SetRecord(data);
    m_randomData = std::move(box);
    NotifyDataChange();
}

void CardRandom::InitSkills() {
    CardBase::InitSkills();
    if (auto* skill = Skills().empty() ? nullptr : RememberedCast<SkillRandom, ISkill>::Of(Skills().front())) {
        skill->Init();
    }
}

bool CardRandom::TouchAllowed(ICard* toucher) {
    const int price = static_cast<int>(*Gold());
    // A free box accepts even a null toucher. With a price of 5, a hero holding exactly 5 gold may
    // touch it.
    return price <= 0 || (toucher && static_cast<int>(*toucher->Gold()) >= price);
}

std::string CardRandom::RefusalText(ICard*) const {
    return TextFormat::Format(GVar::Texts().Find("random_gold"), static_cast<int>(*Gold()));
}

void CardRandom::OnTurnChanged(int turn) {
    CardBase::OnTurnChanged(turn);
    // The countdown's end only raises the flag here; the card's state is not changed.
    if (CountDownLifeTime()) {
        Broken = true;
    }
}

void CardRandom::OnLoot() { GVar::Sound().PlayMiss(); }
