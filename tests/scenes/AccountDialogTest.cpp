/*
 * Runs the account dialog against a real server, so each answer travels over HTTP and arrives some
 * frames after the tap. A test starts SignInAsync, steps a frame for the dialog to open, then uses
 * Try to fill in both fields, press a button and wait for the answer. The returned request shows
 * how it ended: it completes on success, is cancelled by Cancel or Escape, and stays pending
 * through refused tries. Server address, language and text tables are global state, which the
 * destructor puts back.
 */
#include "ScenesFixture.h"

#include "core/GVar.h"
#include "core/GlobalConfig.h"
#include "data/DataLoader.h"
#include "data/DataTextGroup.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "online/AccountSignInProvider.h"
#include "online/CloudEndpoint.h"
#include "scenes/AccountDialog.h"
#include "scenes/GameScenes.h"
#include "server/TapcrawlServer.h"
#include "ui/SceneObjectUtil.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

// The splash screen's account dialog in front of a real service on loopback
// (a SQLite file of the test's own), asked the way the platform-account sign-in asks it.
class AccountDialogTest : public ScenesFixture {
protected:
    AccountDialogTest() {
        ServerConfig config;
        config.db = "sqlite:" + (dir.Path() / "server.db").string();
        config.secret = "a-test-secret-of-some-length";
        config.passwordLimits = PasswordLimits::Minimum();
        server = std::make_unique<TapcrawlServer>(std::move(config));
        CloudEndpoint::SetTimeouts({1000, 2000, 2000});
        // Start returns the port the server listens on, so the address can be built only once it
        // is running. Both are done before the splash scene opens.
        CloudEndpoint::Configure("http://127.0.0.1:" + std::to_string(server->Start()), dir.Path());
        Open(GameScenes::Splash);
    }
    ~AccountDialogTest() override {
        // The test with the vanished service has already stopped the server by now, so Stop has to
        // accept a second call.
        server->Stop();
        CloudEndpoint::Clear();
        GVar::Config().Language = "ENG";
        // Setting the language does not change the loaded texts by itself; the tables are loaded
        // again to match it.
        GVar::Data().Load();
    }

    AccountDialog& Dialog() { return FindComponent<AccountDialog>("AccountDialog"); }
    InputField& Field(const std::string& name) { return FindComponent<InputField>(name); }
    std::string Message() { return FindComponent<Text>("Message").text; }
    std::string Label(const std::string& button) { return Find(button).GetComponentInChildren<Text>()->text; }
    std::string Placeholder(const std::string& field) {
        return Field(field).placeholder->GetComponent<Text>()->text;
    }

    // Types into the field as a player does: a tap for the focus, then the keys.
    void Type(const std::string& field, const std::string& text) {
        Tap(field);
        // Clears what an earlier try left, since a refused try keeps its fields. Otherwise typing
        // "dana" a second time would give "danadana".
        Field(field).SetTextWithoutNotify("");
        t.platform.Input().TypeText(text);
        t.Step();
    }
    // Frames until the service has answered the dialog's try.
    bool AwaitAnswer() {
        // The limit is in real time because the server answers on its own clock, not on the
        // stepped one. The short sleep keeps the loop from spinning, and a dialog that is not
        // trying returns true at once.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Dialog().IsTrying()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            t.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Answers the open question with `name` and `password` through the button `choice`.
    void Try(const std::string& name, const std::string& password, const std::string& choice) {
        Type("Name", name);
        Type("Password", password);
        Tap(choice);
        // A failed ASSERT leaves only this helper. The calling test goes on, so it checks the
        // outcome itself.
        ASSERT_TRUE(AwaitAnswer());
    }

    // Declared before the server and so destroyed after it: the folder with the database file
    // outlives its user.
    TempDir dir;
    std::unique_ptr<TapcrawlServer> server;
};

TEST_F(AccountDialogTest, ShowsItsTextsInTheCurrentLanguage) {
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        // Language and tables are in place before the sign-in starts, so the dialog opens with the
        // right texts. The loop ends on Korean, which the destructor undoes.
        GVar::Config().Language = language;
        ASSERT_TRUE(GVar::Data().Load());
        auto request = AccountSignInProvider::SignInAsync();
        t.Step();
        ASSERT_TRUE(Dialog().IsOpen());
        // Pairs each text on the screen with its table key. The strings are copies, taken while
        // the dialog is open.
        const std::pair<std::string, std::string> shown[] = {
            {SceneObjectUtil::FindComponentInChildren<Text>(&Dialog().Object(), "Title")->text, "login_account_title"},
            {Placeholder("Name"), "login_account_name"},
            {Placeholder("Password"), "login_account_password"},
            {Label("SignIn"), "login_account_signin"},
            {Label("Create"), "login_account_create"},
            {Label("Cancel"), "login_account_cancel"},
        };
        for (const auto& [text, key] : shown) {
            EXPECT_EQ(text, GVar::Texts().Find(key));
            EXPECT_NE(text, key) << "a text of the table, not its key";
        }
        // Both fields are still empty. The message is expected right after the tap, with no wait
        // for the server.
        Tap("SignIn");
        EXPECT_EQ(Message(), GVar::Texts().Find("login_account_empty"));
        EXPECT_NE(Message(), "login_account_empty");
        EXPECT_TRUE(Dialog().IsOpen()) << "an empty answer is not sent";
        Tap("Cancel");
        EXPECT_TRUE(request.IsCanceled());
        EXPECT_FALSE(Dialog().IsOpen());
    }
}

TEST_F(AccountDialogTest, AWrongPasswordKeepsTheDialogAndItsFieldsForAnotherTry) {
    auto created = AccountSignInProvider::SignInAsync();
    t.Step();
    // Creates the account that the sign-in below needs; each test starts with an empty database of
    // its own.
    Try("dana", "correct horse battery", "Create");
    ASSERT_TRUE(created.IsCompletedSuccessfully()) << Message();
    EXPECT_FALSE(created.Result().idToken.empty());
    EXPECT_FALSE(Dialog().IsOpen());

    auto signIn = AccountSignInProvider::SignInAsync();
    t.Step();
    Try("dana", "wrong horse battery", "SignIn");
    EXPECT_TRUE(Dialog().IsOpen());
    EXPECT_EQ(Message(), GVar::Texts().Find("login_account_wrong"));
    EXPECT_EQ(Field("Name").GetText(), "dana");
    EXPECT_EQ(Field("Password").GetText(), "wrong horse battery");
    EXPECT_TRUE(signIn.IsPending()) << "a refused try does not end the sign-in";
    EXPECT_TRUE(FindComponent<Button>("SignIn").interactable);

    // No new SignInAsync here: the request that survived the wrong password is the one that
    // completes.
    Try("dana", "correct horse battery", "SignIn");
    ASSERT_TRUE(signIn.IsCompletedSuccessfully()) << Message();
    EXPECT_EQ(signIn.Result().name, "dana");
    EXPECT_FALSE(Dialog().IsOpen());
}

TEST_F(AccountDialogTest, ATakenOrInvalidNameIsSaidAndCancelStillGivesUp) {
    auto first = AccountSignInProvider::SignInAsync();
    t.Step();
    Try("erin", "correct horse battery", "Create");
    ASSERT_TRUE(first.IsCompletedSuccessfully()) << Message();

    auto second = AccountSignInProvider::SignInAsync();
    t.Step();
    // The password differs from the first one, so it is the name alone that gets refused.
    Try("erin", "another horse battery", "Create");
    EXPECT_EQ(Message(), GVar::Texts().Find("login_account_taken"));
    EXPECT_EQ(Field("Name").GetText(), "erin");
    // This name is unused, so the refusal cannot be the taken one again. The request has now
    // outlived two refused tries.
    Try("fay", "short", "Create");
    EXPECT_EQ(Message(), GVar::Texts().Find("login_account_invalid"));
    EXPECT_TRUE(second.IsPending());
    Tap("Cancel");
    EXPECT_TRUE(second.IsCanceled());
    EXPECT_FALSE(Dialog().IsOpen());
}

TEST_F(AccountDialogTest, AServiceThatIsGoneIsSaidAndTheDialogStaysOpen) {
    auto request = AccountSignInProvider::SignInAsync();
    t.Step();
    // Stopped only after the dialog is open, so the failure comes from the try itself.
    server->Stop();
    Try("gus", "correct horse battery", "SignIn");
    EXPECT_TRUE(Dialog().IsOpen());
    EXPECT_EQ(Message(), GVar::Texts().Find("login_account_failed"));
    EXPECT_TRUE(request.IsPending());
    Escape();
    EXPECT_TRUE(request.IsCanceled()) << "Escape cancels the open question";
}

}  // namespace
