#include "DrawnLayout.h"
#include "MainSceneWindow.h"
#include "PlayScreenWindow.h"

#include "cards/BuffPoison.h"
#include "cards/CardBoss.h"
#include "core/TextFormat.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "panels/ResultDialog.h"
#include "view/ImageMessage.h"
#include "view/SystemMessage.h"
#include "data/DataLoader.h"
#include "data/DataSkill.h"
#include "data/DataSkillGroup.h"
#include "data/DataItemBuyGroup.h"
#include "panels/ScorePanel.h"
#include "scenes/MainDialog.h"
#include "stage/ItemBuyDialog.h"
#include "stage/ItemBuySlot.h"
#include "panels/SkillTooltip.h"
#include "ui/SceneObjectUtil.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

class PlayLayoutTest : public ::testing::TestWithParam<const char*> {};

// Every text drawn in each frame of the HUD's pulses lies on the screen (a
// pop grows a text around its pivot: a left-aligned one must not grow past
// the screen's left edge), and no two of the HUD's texts run into each other.
TEST_P(PlayLayoutTest, TheHudsPulsesKeepItsTextsOnScreenAndApart) {
    const std::string language = GetParam();
    MainWindow window(language);
    auto& panel = window.Dialog<ScorePanel>();
    const Text* hud[] = {panel.ValueText("Level"), panel.ValueText("Turn"), panel.ValueText("Score"),
                         panel.ValueText("Gold")};
    const SceneObject* pause = SceneObjectUtil::FindObjectInChildren(&panel.Object(), "Exit");
    ASSERT_NE(pause, nullptr);
    // A level of the stage table, then the challenge mode after it; long counters of a long run.
    for (const int level : {4, 104}) {
        panel.SetLevel(level, true);
        panel.SetTurn(1234, true);
        panel.SetScore(98765, true);
        panel.SetGold(4321, true);
        for (int frame = 0; frame < 60; ++frame) {
            window.Frames(1);
            for (const DrawnText& text : DrawnTexts(window)) {
                EXPECT_TRUE(Inside(text.rect, Screen(window)))
                    << "\"" << text.text << "\" at " << text.rect << " in frame " << frame;
            }
            for (std::size_t i = 0; i < std::size(hud); ++i) {
                const DrawnText a = DrawnTextOf(window, *hud[i]);
                EXPECT_FALSE(Overlaps(a.rect, OnScreen(window, *pause))) << "\"" << a.text << "\" covers the pause button";
                for (std::size_t j = i + 1; j < std::size(hud); ++j) {
                    const DrawnText b = DrawnTextOf(window, *hud[j]);
                    EXPECT_FALSE(Overlaps(a.rect, b.rect))
                        << "\"" << a.text << "\" " << a.rect << " runs into \"" << b.text << "\" " << b.rect;
                }
            }
            if (frame == 8) {
                // At the peak of the pops.
                ASSERT_TRUE(window.loop->SaveScreenshot(SdlFixture::ScreenshotFile(
                    "layout-hud-pulse-" + std::to_string(level) + "-" + language + ".png")));
            }
        }
    }
}

// The hero's card with every badge it can show at once (HP of maximum,
// damage, armour and poison): no badge covers another, and no number another.
TEST_P(PlayLayoutTest, ThePoisonedArmedHerosBadgesStayApart) {
    const std::string language = GetParam();
    MainWindow window(language);
    CardHero& hero = *window.stage->Hero();
    hero.AddWeapon(2);
    hero.AddShield(3);
    hero.AddBuff(std::make_shared<BuffPoison>(3, &hero, 2, true));
    hero.NotifyDataChange();
    window.Frames(60);

    std::vector<const SceneObject*> badges;
    for (const char* name : {"HP", "HPMax", "Damage", "Armor", "Gold", "LifeTime", "Poison"}) {
        const SceneObject* badge = SceneObjectUtil::FindObjectInChildren(&hero.GetSceneObject(), name);
        if (badge && badge->IsActiveInHierarchy()) {
            badges.push_back(badge);
        }
    }
    ASSERT_EQ(badges.size(), 4u) << "HP of maximum, damage, armour and poison";
    for (std::size_t i = 0; i < badges.size(); ++i) {
        for (std::size_t j = i + 1; j < badges.size(); ++j) {
            EXPECT_FALSE(Overlaps(OnScreen(window, *badges[i]), OnScreen(window, *badges[j])))
                << badges[i]->Name() << " " << OnScreen(window, *badges[i]) << " covers " << badges[j]->Name() << " "
                << OnScreen(window, *badges[j]);
        }
    }
    const PixelRect card = OnScreen(window, hero.GetSceneObject());
    std::vector<DrawnText> numbers;
    for (const DrawnText& text : DrawnTexts(window)) {
        if (Inside(text.rect, card)) {
            numbers.push_back(text);
        }
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            EXPECT_FALSE(Overlaps(numbers[i].rect, numbers[j].rect))
                << "\"" << numbers[i].text << "\" is drawn over \"" << numbers[j].text << "\"";
        }
    }
    ASSERT_TRUE(window.loop->SaveScreenshot(SdlFixture::ScreenshotFile("layout-hero-badges-" + language + ".png")));
}

// Every skill's tooltip, the longest included: its text lies in the box,
// between the skill's picture and the close button, touching neither.
TEST_P(PlayLayoutTest, EverySkillTooltipKeepsItsTextBetweenPictureAndCloseButton) {
    const std::string language = GetParam();
    MainWindow window(language);
    auto& tooltip = window.Dialog<SkillTooltip>();
    const SceneObject* box = SceneObjectUtil::FindObjectInChildren(&tooltip.Object(), "Box");
    const SceneObject* icon = SceneObjectUtil::FindObjectInChildren(&tooltip.Object(), "Icon");
    const SceneObject* close = SceneObjectUtil::FindObjectInChildren(&tooltip.Object(), "Close");
    ASSERT_TRUE(box && icon && close);
    for (const DataSkillRef& skill : GVar::Data().Skills->data) {
        if (!skill->Tooltip) {
            continue;
        }
        SCOPED_TRACE(skill->type_name);
        tooltip.SetData(*skill);
        tooltip.Show();
        window.Frames(2);
        const DrawnText text = DrawnTextOf(window, *tooltip.TooltipText());
        EXPECT_TRUE(Inside(text.rect, OnScreen(window, *box)));
        EXPECT_FALSE(Overlaps(text.rect, OnScreen(window, *icon))) << "over the picture";
        EXPECT_FALSE(Overlaps(text.rect, OnScreen(window, *close))) << "over the close button";
    }
}

// The boss's arrival banner: its picture, words and hint lie on its own
// opaque band, drawn after the board, so no card number shows through them.
// A tap on a card while it is up goes to the banner, not to the board: an
// early one closes it as soon as it may, and the next tap plays.
TEST_P(PlayLayoutTest, TheBossBannerCoversTheBoardAndTakesTheTapMeantForIt) {
    const std::string language = GetParam();
    MainWindow window(language);
    ImageMessage& banner = *window.stage->GetImageMessage();
    ICard* neighbour = nullptr;
    for (int attempt = 0; attempt < 4 && !neighbour; ++attempt) {
        if (const auto cell = NeighbourToTry(*window.stage, attempt)) {
            neighbour = window.stage->Cards()->GetCard(*cell);
        }
    }
    ASSERT_NE(neighbour, nullptr);
    const Rect card = neighbour->GetSceneObject().WorldRect();
    const int turn = window.stage->Turn();

    // An early tap: the banner cannot be skipped at once, but closes by itself once it may.
    banner.Push(CardBoss::ArrivalBanner());
    window.Frames(1);
    window.TapAt(card);
    EXPECT_EQ(window.stage->Turn(), turn) << "the tap went through the banner to the board";
    EXPECT_TRUE(banner.Current());
    window.Frames(60);
    EXPECT_FALSE(banner.Current()) << "the early tap was lost";
    EXPECT_EQ(window.stage->Turn(), turn);

    // Holding for a tap: the parts' places, in the frame drawn then.
    banner.Push(CardBoss::ArrivalBanner());
    window.Frames(90);
    ASSERT_TRUE(banner.IsHolding());
    const SceneObject& root = banner.Object();
    const Image& band = *root.FindChild("Band")->GetComponent<Image>();
    EXPECT_GE(band.color.a, 0.99f) << "the band hides what is behind it";
    const PixelRect bandRect = OnScreen(window, band.Object());
    const DrawnText words = DrawnTextOf(window, *root.FindChild("Text")->GetComponent<Text>());
    const DrawnText hint = DrawnTextOf(window, *root.FindChild("Hint")->GetComponent<Text>());
    EXPECT_EQ(words.text, GVar::Texts().Find("boss_spawn"));
    EXPECT_EQ(hint.text, GVar::Texts().Find("banner_continue"));
    const PixelRect picture = OnScreen(window, *root.FindChild("Picture"));
    for (const PixelRect& part : {words.rect, hint.rect, picture}) {
        EXPECT_TRUE(Inside(part, bandRect)) << part << " outside the band " << bandRect;
    }
    EXPECT_FALSE(Overlaps(words.rect, picture));
    EXPECT_FALSE(Overlaps(words.rect, hint.rect));
    // Drawn after every card: nothing but the banner's own words lands on the band later.
    const auto& commands = window.loop->DrawList();
    std::size_t bandAt = commands.size();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].source == &band) {
            bandAt = i;
        }
    }
    ASSERT_LT(bandAt, commands.size());
    for (std::size_t i = bandAt + 1; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        if (command.kind == DrawCommand::eKind::Label && command.source != words.source &&
            command.source != hint.source) {
            const auto ink = window.loop->Renderer().LabelInk(command);
            EXPECT_FALSE(ink && Overlaps(*ink, bandRect)) << "\"" << command.text << "\" is drawn over the banner";
        }
    }
    ASSERT_TRUE(window.loop->SaveScreenshot(SdlFixture::ScreenshotFile("layout-boss-banner-" + language + ".png")));

    // A tap on the card closes the banner and plays nothing; the next one plays.
    window.TapAt(card);
    window.Frames(60);
    EXPECT_FALSE(banner.Current());
    EXPECT_EQ(window.stage->Turn(), turn) << "the tap that closed the banner also played";
    window.TapAt(card);
    window.Frames(150);
    EXPECT_EQ(window.stage->Turn(), turn + 1) << "with the banner gone, a tap plays";
}

// The offer's headline and every question the screen's dialog asks break
// where their own lines break, never inside a phrase ("보유 / 골드"), and lie
// in their boxes, clear of the answers.
TEST_P(PlayLayoutTest, TheOfferAndTheQuestionsBreakOnlyWhereTheirTextsDo) {
    const std::string language = GetParam();
    MainWindow window(language);
    window.stage->Props().SetGold(1234);
    auto& offer = window.Dialog<ItemBuyDialog>();
    window.stage->DealOffer(GVar::Data().ItemBuys->Find(1));
    window.stage->ShowItemBuyDelay(0.0f);
    window.Frames(30);
    const Text* headline = SceneObjectUtil::FindComponentInChildren<Text>(&offer, "Message");
    ASSERT_NE(headline, nullptr);
    const DrawnText drawn = DrawnTextOf(window, *headline);
    EXPECT_EQ(drawn.lines, OwnLines(drawn.text)) << drawn.text;
    for (const ItemBuySlot* slot : offer.Slots()) {
        const Text* effect = SceneObjectUtil::FindComponentInChildren<Text>(slot, "Effect");
        ASSERT_NE(effect, nullptr);
        const DrawnText goods = DrawnTextOf(window, *effect);
        EXPECT_EQ(goods.lines, OwnLines(goods.text)) << goods.text;
        EXPECT_TRUE(Inside(goods.rect, OnScreen(window, slot->Object()))) << goods.text;
    }
    ASSERT_TRUE(window.loop->SaveScreenshot(SdlFixture::ScreenshotFile("layout-offer-" + language + ".png")));
    offer.Hide();

    auto& dialog = window.Dialog<MainDialog>();
    const SceneObject* box = SceneObjectUtil::FindObjectInChildren(&dialog.Object(), "Box");
    ASSERT_NE(box, nullptr);
    const DataTextGroup& texts = GVar::Texts();
    for (const std::string& question :
         {texts.Find("exit_text"), TextFormat::Format(texts.Find("buy_gold_required"), 1200, 1500LL),
          TextFormat::Format(texts.Find("buy_gold_short"), 1200, 300LL), texts.Find("itembuy_cancel"),
          texts.Find("resume_question"), texts.Find("resume_discard_question"), texts.Find("result_retry_question"),
          texts.Find("result_prepare_question"), texts.Find("skill_wait_lethal_question")}) {
        SCOPED_TRACE(question);
        dialog.Confirm(question, [] {});
        window.Frames(2);
        const DrawnText asked = DrawnTextOf(window, *dialog.QuestionText());
        EXPECT_EQ(asked.lines, OwnLines(question));
        EXPECT_TRUE(Inside(asked.rect, OnScreen(window, *box)));
        for (const Button* answer : {dialog.YesButton(), dialog.NoButton()}) {
            EXPECT_FALSE(Overlaps(asked.rect, OnScreen(window, answer->Object())));
        }
        if (question == texts.Find("result_retry_question")) {
            ASSERT_TRUE(window.loop->SaveScreenshot(SdlFixture::ScreenshotFile("layout-question-" + language + ".png")));
        }
        dialog.Hide();
    }
}

// The play screen's controls a finger may be after: every usable button on screen.
std::vector<const SceneObject*> Controls(MainWindow& window) {
    std::vector<const SceneObject*> controls;
    for (const Button* button : window.world->FindAll<Button>()) {
        if (button->IsInteractable() && button->Object().IsActiveInHierarchy()) {
            controls.push_back(&button->Object());
        }
    }
    return controls;
}

// What a toast must leave clear: every card of the board and every control.
void ExpectClearOfBoardAndControls(MainWindow& window, const PixelRect& toast) {
    window.stage->Cards()->ForEach([&](ICard& card) {
        EXPECT_FALSE(Overlaps(toast, OnScreen(window, card.GetSceneObject())))
            << "covers the card at " << card.Row() << "," << card.Col();
    });
    for (const SceneObject* control : Controls(window)) {
        // The banner's own full-screen catcher and the dialogs' shades are no controls to keep clear of.
        if (!Inside(Screen(window), OnScreen(window, *control))) {
            EXPECT_FALSE(Overlaps(toast, OnScreen(window, *control))) << "covers the control " << control->Name();
        }
    }
}

class ToastLayoutTest : public ::testing::TestWithParam<std::tuple<const char*, int, int>> {};

// The messages of a purchase and of a refused tap sit above the board: no
// card and no control under them, their text inside their box.
TEST_P(ToastLayoutTest, ToastsLeaveTheBoardAndTheControlsClear) {
    const auto [language, width, height] = GetParam();
    MainWindow window(language, width, height);
    SystemMessage& toast = *window.stage->GetSystemMessage();
    const Text* line = toast.Object().GetComponentInChildren<Text>();
    ASSERT_NE(line, nullptr);
    const DataTextGroup& texts = GVar::Texts();
    for (const std::string& message : {TextFormat::Format(texts.Find("itembuy_weapon_get"), 2),
                                       TextFormat::Format(texts.Find("itembuy_heart_get"), 2),
                                       TextFormat::Format(texts.Find("itembuy_potion_get"), 4),
                                       texts.Find("blocker_wait")}) {
        SCOPED_TRACE(message);
        toast.Show(message, Color::White(), 2.0f);
        window.Frames(10);
        const PixelRect box = OnScreen(window, toast.Object());
        ExpectClearOfBoardAndControls(window, box);
        EXPECT_TRUE(Inside(DrawnTextOf(window, *line).rect, box)) << "the text spills out of its box";
    }
    ASSERT_TRUE(window.loop->SaveScreenshot(SdlFixture::ScreenshotFile(
        "layout-toast-" + std::string(language) + "-" + std::to_string(width) + ".png")));

    // The result dialog's "copied" message sits above the dialog's box.
    auto& result = window.Dialog<ResultDialog>();
    result.Show(true);
    result.OnShare();
    window.Frames(10);
    ASSERT_TRUE(toast.Object().IsActiveInHierarchy());
    const SceneObject* box = SceneObjectUtil::FindObjectInChildren(&result.Object(), "Box");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(Overlaps(OnScreen(window, toast.Object()), OnScreen(window, *box)));
    EXPECT_TRUE(Inside(OnScreen(window, toast.Object()), Screen(window)));
    ASSERT_TRUE(window.loop->SaveScreenshot(SdlFixture::ScreenshotFile(
        "layout-toast-share-" + std::string(language) + "-" + std::to_string(width) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, ToastLayoutTest,
                         ::testing::Values(std::tuple{"ENG", 720, 1280}, std::tuple{"KOR", 720, 1280},
                                           std::tuple{"KOR", 390, 844}),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(Languages, PlayLayoutTest, ::testing::Values("ENG", "KOR"));

}  // namespace
