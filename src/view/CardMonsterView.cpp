#include "view/CardMonsterView.h"

#include "cards/CardMonster.h"
#include "cards/CardMonsterSetting.h"
#include "data/DataMonster.h"
#include "engine/Image.h"
#include "engine/RememberedCast.h"
#include "engine/SceneObject.h"

void CardMonsterView::Initialize(const CardViewCreationParam& param) {
    // Every monster card asks the same few classes: the casts are remembered per class.
    m_monster = RememberedCast<CardMonster, ICard>::Of(param.card);
    if (m_monster) {
        const std::shared_ptr<DataCard>& data = m_monster->Data();
        DataMonster* monsterData = RememberedCast<DataMonster, DataCard>::Of(data.get());
        m_monsterData = monsterData ? std::shared_ptr<DataMonster>(data, monsterData) : nullptr;
        m_prevState = m_monster->State();
    }
    CardView::Initialize(param);
}

void CardMonsterView::OnDataChanged(ICard& card) {
    CardView::OnDataChanged(card);
    if (!m_monster) {
        return;
    }
    Image* face = FaceImage();
    const eCardState state = m_monster->State();
    if (state == eCardState::Loot) {
        ShowProps(false);
        // Only the background remains. The face stays a tap target, drawn
        // clear: the hero steps onto a dead monster by tapping it.
        if (face) {
            face->color.a = 0.0f;
        }
    } else if (state == eCardState::Normal) {
        Prop(ePropType::Gold).Show(false);
        if (face) {
            face->color.a = 1.0f;
        }
        if (m_monsterData) {
            SetSprite(m_monsterData->Sprite);
        }
    }
    m_prevState = state;
    if (AutoAttackMark()) {
        AutoAttackMark()->SetActive(m_monster->HasAutoAttack());
    }
}

void CardMonsterView::OnCreate() {
    CardView::OnCreate();
    // A tree the templates built names its setting, which stays with the tree.
    m_setting = Slots() ? Slots()->Found().monsterSetting : Object().GetComponent<CardMonsterSetting>();
}
