/*
 * Runs the monster setup first, because that fills in the setting the background comes from.
 */
#include "view/CardBossView.h"

#include "cards/CardMonsterSetting.h"
#include "core/GVar.h"
#include "core/Sound.h"

void CardBossView::OnCreate() {
    CardMonsterView::OnCreate();
    if (Setting()) {
        ChangeBackground(Setting()->BossBackgroundImage);
    }
    GVar::Sound().PlayBoss();
}
