/*
 * Turns a monster card into a boss by pushing an arrival banner to the stage once the monster's
 * own creation has run.
 */
#include "cards/CardBoss.h"

#include "core/GVar.h"
#include "core/GameInstance.h"
#include "data/DataTextGroup.h"
#include "engine/SceneObject.h"
#include "engine/TemplatePool.h"
#include "stage/Stage.h"
#include "view/CardBossView.h"

ImageMessageParam CardBoss::ArrivalBanner() {
    ImageMessageParam param(GVar::Game().BossSpawnImage, GVar::Texts().Find("boss_spawn"));
    param.UpSec = 0.3f;
    param.OnSec = 0.7f;
    param.DownSec = 0.3f;
    param.OffsetImage = 0.0f;
    param.OffsetText = -180.0f;
    param.Hint = GVar::Texts().Find("banner_continue");
    return param;
}

void CardBoss::OnCreate() {
    CardMonster::OnCreate();
    // Read only after the base step, since CardBase looks up the stage during OnCreate; without a
    // stage or image message the banner is skipped.
    Stage* stage = GetStage();
    if (!stage || !stage->GetImageMessage()) {
        return;
    }
    stage->GetImageMessage()->Push(ArrivalBanner());
}

ICardView& CardBoss::CreateView() { return TemplatePool::AddKept<CardBossView>(Object()); }
