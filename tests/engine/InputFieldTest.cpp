/*
 * Drives an input field through queued touches, typed text and key presses, then checks its text,
 * focus, callbacks and what is shown on screen. The fixture owns a fresh world whose platform
 * input is fed by hand, and its helpers step that world so that the queued input is consumed
 * before a test looks. Text typed before a tap has given the field focus is dropped, so the cases
 * that type start from a tap. The last case uses no field and checks the platform's clipboard.
 */
#include "support/TestWorld.h"

#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A field centred on the canvas (360, 640) with a text child and a placeholder.
struct Fixture {
    // Members are initialised in the order they are declared, so the world must stay first: the
    // references below are bound to objects created in it.
    TestWorld t;
    SceneObject& object = t.world.CreateObject("Field");
    SceneObject& placeholder = object.AddChild("Placeholder");
    InputField& field = object.AddComponent<InputField>();
    Text& shown = object.AddChild("Text").AddComponent<Text>();
    std::vector<std::string> changes, submits;

    Fixture() {
        object.Rect() = RectTransform::Box({0.0f, 0.0f}, {400.0f, 80.0f});
        object.AddComponent<Image>();
        field.textComponent = &shown;
        field.placeholder = &placeholder;
        // The callbacks capture this, so the fixture must stay where it was built for as long as
        // the field can call them.
        field.onValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
        field.onSubmit.Add([this](const std::string& text) { submits.push_back(text); });
        t.Step();
    }
    // Press and release get a frame each, so the field sees two separate phases of one touch.
    void Tap(Vector2 at) {
        t.platform.Input().QueueTouch(0, TouchPhase::Began, at);
        t.Step();
        t.platform.Input().QueueTouch(0, TouchPhase::Ended, at);
        t.Step();
    }
    void Type(std::string_view text) {
        t.platform.Input().TypeText(text);
        t.Step();
    }
    // The release has its own frame too, so that the same key pressed twice in a row counts as two
    // presses.
    void Press(KeyCode key) {
        t.platform.Input().PressKey(key);
        t.Step();
        t.platform.Input().ReleaseKey(key);
        t.Step();
    }
};

TEST(InputFieldTest, TypingNeedsFocusFromATap) {
    Fixture f;
    f.Type("ignored");
    EXPECT_EQ(f.field.GetText(), "");
    EXPECT_TRUE(f.placeholder.IsActiveSelf());

    f.Tap({360.0f, 640.0f});
    EXPECT_TRUE(f.field.IsFocused());
    EXPECT_TRUE(f.t.platform.Input().IsTextInputActive());
    f.Type("ab");
    f.Type("c");
    EXPECT_EQ(f.field.GetText(), "abc");
    // The bar is the caret: it belongs to the shown text of a focused field and never to GetText.
    // After a submit the shown text is plain again.
    EXPECT_EQ(f.shown.text, "abc|");
    EXPECT_FALSE(f.placeholder.IsActiveSelf());
    // One report per step that changed the text, not one per letter, and none for the text typed
    // without focus.
    EXPECT_EQ(f.changes, (std::vector<std::string>{"ab", "abc"}));
}

TEST(InputFieldTest, BackspaceRemovesWholeCharactersAndEnterSubmits) {
    Fixture f;
    f.Tap({360.0f, 640.0f});
    f.Type("가나");
    // Each of these characters takes three bytes in UTF-8, so the text must shrink from six bytes
    // to three and then to none; removing single bytes would leave a broken character.
    f.Press(KeyCode::Backspace);
    EXPECT_EQ(f.field.GetText(), "가");
    f.Press(KeyCode::Backspace);
    f.Press(KeyCode::Backspace);  // nothing left to remove
    EXPECT_EQ(f.field.GetText(), "");
    // The typed newline and the Return key after it must give one submit between them, and the
    // newline must not appear in the submitted text.
    f.Type("ok\n");
    f.Press(KeyCode::Return);
    EXPECT_EQ(f.submits, (std::vector<std::string>{"ok"}));
    EXPECT_FALSE(f.field.IsFocused());
    EXPECT_FALSE(f.t.platform.Input().IsTextInputActive());
    EXPECT_EQ(f.shown.text, "ok");
}

// Enter in one field that moves the focus on to the next must not submit the
// next one too, whichever of the two updates first in that frame.
TEST(InputFieldTest, EnterThatMovesTheFocusOnIsTakenOnlyByTheFirstField) {
    Fixture f;
    SceneObject& second = f.t.world.CreateObject("Second");
    auto& next = second.AddComponent<InputField>();
    std::vector<std::string> nextSubmits;
    next.onSubmit.Add([&nextSubmits](const std::string& text) { nextSubmits.push_back(text); });
    // The focus moves inside the first field's submit callback, in the very frame in which Return
    // went down.
    f.field.onSubmit.Add([&next](const std::string&) { next.Focus(); });
    f.t.Step();
    f.Tap({360.0f, 640.0f});
    f.Type("name");
    f.Press(KeyCode::Return);
    EXPECT_EQ(f.submits, (std::vector<std::string>{"name"}));
    EXPECT_TRUE(next.IsFocused());
    EXPECT_TRUE(nextSubmits.empty());
    f.Type("pw");
    EXPECT_EQ(next.GetText(), "pw");
}

TEST(InputFieldTest, LimitCountsCharactersNotBytes) {
    Fixture f;
    f.field.characterLimit = 3;
    f.Tap({360.0f, 640.0f});
    // Four characters in eight bytes. The limit of 3 keeps the first three, which are seven bytes
    // long.
    f.Type("한글ab");
    EXPECT_EQ(f.field.GetText(), "한글a");
    // The field is full, so the letter is refused and, as nothing changed, not reported.
    f.Type("z");
    EXPECT_EQ(f.field.GetText(), "한글a");
    EXPECT_EQ(f.changes, (std::vector<std::string>{"한글a"}));
}

TEST(InputFieldTest, PasswordShowsOneMaskPerCharacter) {
    Fixture f;
    f.field.contentType = InputField::eContentType::Password;
    f.Tap({360.0f, 640.0f});
    f.Type("pw한");
    EXPECT_EQ(f.field.GetText(), "pw한");
    EXPECT_EQ(f.shown.text, "***|");
}

TEST(InputFieldTest, PressElsewhereOrAnotherFieldEndsEditing) {
    Fixture f;
    f.Tap({360.0f, 640.0f});
    // The field covers x 160 to 560 and y 600 to 680, so this point lies outside it.
    f.Tap({10.0f, 10.0f});
    EXPECT_FALSE(f.field.IsFocused());
    f.Type("x");
    EXPECT_EQ(f.field.GetText(), "");

    SceneObject& second = f.t.world.CreateObject("Second");
    // 300 above the centre puts this field at y 940, the point tapped below.
    second.Rect() = RectTransform::Box({0.0f, 300.0f}, {400.0f, 80.0f});
    second.AddComponent<Image>();
    auto& other = second.AddComponent<InputField>();
    f.t.Step();
    f.Tap({360.0f, 640.0f});
    f.Tap({360.0f, 940.0f});
    EXPECT_FALSE(f.field.IsFocused());
    EXPECT_TRUE(other.IsFocused());
    f.Type("y");
    EXPECT_EQ(other.GetText(), "y");
    EXPECT_EQ(f.field.GetText(), "");
}

TEST(InputFieldTest, NonInteractiveOrHiddenFieldTakesNoText) {
    Fixture f;
    f.field.interactable = false;
    f.Tap({360.0f, 640.0f});
    EXPECT_FALSE(f.field.IsFocused());

    // Focus is gained first, so that hiding the object has an edit in progress to end.
    f.field.interactable = true;
    f.Tap({360.0f, 640.0f});
    f.object.SetActive(false);
    f.t.Step();
    EXPECT_FALSE(f.field.IsFocused());
    EXPECT_FALSE(f.t.platform.Input().IsTextInputActive());
}

TEST(InputFieldTest, SetTextIsCutToTheLimitAndReportedOnlyOnChange) {
    Fixture f;
    f.field.characterLimit = 2;
    // The text is cut to "ab" before it is stored and reported, so the next call sets what is
    // already there and stays silent.
    f.field.SetText("abc");
    f.field.SetText("ab");
    EXPECT_EQ(f.field.GetText(), "ab");
    EXPECT_EQ(f.changes, (std::vector<std::string>{"ab"}));
    // The placeholder follows the text even when no callback is told, and without a step.
    f.field.SetTextWithoutNotify("");
    EXPECT_TRUE(f.placeholder.IsActiveSelf());
}

}  // namespace

TEST(HeadlessPlatformTest, ClipboardKeepsTheLastText) {
    TestWorld t;
    t.platform.SetClipboardText("first");
    t.platform.SetClipboardText("second");
    EXPECT_EQ(t.platform.ClipboardText(), "second");
}
