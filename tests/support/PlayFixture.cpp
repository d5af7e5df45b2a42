/*
 * Builds a playable stage in a test world and lets tests arrange the board, tap cells and run
 * frames until nothing is in motion. The constructor registers the templates, starts the
 * singletons, builds the screen and runs the first deal to rest, so a test begins on a dealt
 * board. Place, FillBoard and MoveHero change the board without playing a turn, and each ends by
 * refreshing the stage for the hero. Tap starts an action and RunUntilRest carries it to its end.
 */
#include "support/PlayFixture.h"

#include "cards/CardHero.h"
#include "cards/ICard.h"
#include "cards/ICardView.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Singleton.h"
#include "data/DataAntidote.h"
#include "data/DataBlocker.h"
#include "data/DataBoss.h"
#include "data/DataGold.h"
#include "data/DataHeart.h"
#include "data/DataHero.h"
#include "data/DataLoader.h"
#include "data/DataMonster.h"
#include "data/DataPoison.h"
#include "data/DataPotion.h"
#include "data/DataRandom.h"
#include "data/DataShield.h"
#include "data/DataTrash.h"
#include "data/DataWeapon.h"
#include "engine/Random.h"
#include "stage/CardMove.h"
#include "stage/PlayScreenBuilder.h"
#include "stage/Stage.h"
#include "stage/StageCards.h"
#include "view/CardTemplates.h"

#include <stdexcept>

namespace {

// A new, empty record of the class that serves `type`.
DataCardRef NewRecord(eCardType type) {
    // Has no default, so a compiler that checks enum switches can point out a new card type. Types
    // without a record reach the throw below.
    switch (type) {
        case eCardType::Hero: return std::make_shared<DataHero>();
        case eCardType::Monster: return std::make_shared<DataMonster>();
        case eCardType::Boss: return std::make_shared<DataBoss>();
        case eCardType::Potion: return std::make_shared<DataPotion>();
        case eCardType::Poison: return std::make_shared<DataPoison>();
        case eCardType::Shield: return std::make_shared<DataShield>();
        case eCardType::Weapon: return std::make_shared<DataWeapon>();
        case eCardType::Heart: return std::make_shared<DataHeart>();
        case eCardType::Random: return std::make_shared<DataRandom>();
        case eCardType::Gold: return std::make_shared<DataGold>();
        case eCardType::Antidote: return std::make_shared<DataAntidote>();
        case eCardType::Blocker: return std::make_shared<DataBlocker>();
        case eCardType::Trash: return std::make_shared<DataTrash>();
        case eCardType::None:
        case eCardType::Count: break;
    }
    throw std::invalid_argument("no record class for card type " + ToString(type));
}

}  // namespace

PlayFixture::PlayFixture(PlayOptions options) {
    CoreTemplates::Register(t.resources);
    CardTemplates::Register(t.resources);
    Singleton::Init();
    // Comes before the step that deals the board, so that the same seed gives the same first
    // cards.
    Random::Rules().Seed(options.seed);
    GVar::Game().HeroID = options.heroId;
    m_stage = &PlayScreenBuilder::Build(t.world);
    // The stage deals the first board when it first becomes active.
    t.Step();
    RunUntilRest();
}

PlayFixture::~PlayFixture() = default;

StageCards& PlayFixture::Cards() const { return *m_stage->Cards(); }

CardHero& PlayFixture::Hero() const { return *m_stage->Hero(); }

ICard* PlayFixture::At(CellIndex cell) const { return Cards().GetCard(cell); }

DataCardRef PlayFixture::Record(eCardType type) const {
    const auto table = GVar::Data().Cards.Find(type);
    const auto& records = table ? table->PickCards(1) : std::vector<DataCardRef>{};
    if (records.empty()) {
        throw std::invalid_argument("no shipped record of card type " + ToString(type));
    }
    // Tests change fields such as hp or turn, so they get a record of their own and the loaded
    // table keeps its values.
    DataCardRef copy = NewRecord(type);
    records.front()->Fill(*copy);
    return copy;
}

ICard& PlayFixture::Place(CellIndex cell, const DataCardRef& data) {
    if (cell == Hero().Index()) {
        throw std::invalid_argument("the hero's cell cannot be replaced");
    }
    // The board's own replacement: the old card goes, the new one is appended.
    Cards().RegisterReplace(cell, data);
    Cards().ReplaceRegisteredCards();
    // Looked up again because the replacement put a new card here; a pointer to the old one must
    // no longer be used.
    ICard* card = At(cell);
    card->View().SetVisible(true);
    m_stage->RefreshEffectable(&Hero());
    return *card;
}

void PlayFixture::FillBoard(const DataCardRef& data) {
    const CellIndex heroCell = Hero().Index();
    for (int row = 0; row < Cards().Count.row; ++row) {
        for (int col = 0; col < Cards().Count.col; ++col) {
            if (CellIndex(row, col) != heroCell) {
                Cards().RegisterReplace({row, col}, data);
            }
        }
    }
    // All cells are registered first and then replaced in one pass, each with the same record.
    Cards().ReplaceRegisteredCards();
    Cards().ForEach([](ICard& card) { card.View().SetVisible(true); });
    m_stage->RefreshEffectable(&Hero());
}

void PlayFixture::MoveHero(CellIndex cell) {
    CardHero& hero = Hero();
    const CellIndex from = hero.Index();
    // The card in the way takes the hero's old cell, so no cell is left empty or held twice.
    // Indexes and views are set directly, without a slide. If `cell` is the hero's own, nothing
    // changes.
    if (ICard* other = At(cell)) {
        other->SetIndex(from);
        other->View().SetPosition(from);
    }
    hero.SetIndex(cell);
    hero.View().SetPosition(cell);
    m_stage->RefreshEffectable(&hero);
}

void PlayFixture::Tap(CellIndex cell) {
    // A tap on an empty cell does not reach the stage, so it is not counted as a touch either.
    if (ICard* card = At(cell)) {
        m_stage->OnCellClicked(*card);
    }
}

bool PlayFixture::AtRest() const {
    // All four are needed: after a loot step, for example, the slide is over while a sequence
    // still runs.
    return !m_stage->Move()->Moving() && !m_stage->IsPlayAnimation() && !m_stage->IsSequenceRunning() &&
           !m_stage->HasRunningSequence();
}

bool PlayFixture::RunUntilRest(float maxSeconds) {
    // The limit counts stepped frames, not real time, and turns an animation that does not end
    // into a false result.
    for (float elapsed = 0.0f; elapsed < maxSeconds; elapsed += HeadlessPlatform::kFrameSeconds) {
        if (AtRest()) {
            return true;
        }
        t.Step();
    }
    // The last step may have brought rest just as the time ran out.
    return AtRest();
}

bool PlayFixture::Play(CellIndex cell, float maxSeconds) {
    Tap(cell);
    // Tells whether the board came to rest, not whether the tap was accepted: a refused tap can
    // return true as well.
    return RunUntilRest(maxSeconds);
}
