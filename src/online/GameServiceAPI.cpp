/*
 * Forwards sign-in and achievement calls to the platform object and tracks whether a sign-in is
 * under way. SignIn only starts the work: its callback fires from Poll, which OnUpdate calls, so
 * this component must be updated for the answer to arrive.
 */
#include "online/GameServiceAPI.h"

#include "core/TextFormat.h"
#include "engine/Log.h"
#include "online/GameServicePlatform.h"

#include <sstream>

// Defined here, like the destructor, because unique_ptr needs the complete platform type, which
// the header only declares.
GameServiceAPI::GameServiceAPI() : m_platform(std::make_unique<GameServicePlatform>()) {}
GameServiceAPI::~GameServiceAPI() = default;

void GameServiceAPI::Init() {
    m_platform->Activate();
    m_platform->SetDebugLog(false);
}

void GameServiceAPI::SignIn(SignInDelegate callback) {
    Log::Write("SignIn Start");
    m_working = true;
    m_platform->Authenticate([this, callback = std::move(callback)](bool success) {
        Log::Write(std::string("SignIn Finished ") + (success ? "True" : "False"));
        // Cleared before the callback runs, so the callback sees IsWorking() as false and may
        // start another sign-in.
        m_working = false;
        if (callback) {
            callback(success);
        }
    });
}

void GameServiceAPI::SignOut() { m_platform->SignOut(); }
bool GameServiceAPI::IsSigned() const { return m_platform->IsAuthenticated(); }
std::string GameServiceAPI::UserName() const { return IsSigned() ? m_platform->LocalUserName() : std::string(); }

bool GameServiceAPI::ReportAchievement(const std::string& id, double percent) {
    if (!IsSigned() || id.empty()) {
        return false;
    }
    std::ostringstream value;
    // A stream prints 50.0 as "50", where std::to_string would give "50.000000".
    value << percent;
    Log::Write(TextFormat::Format("ReportAchievement : {0} - {1}", id, value.str()));
    m_platform->ReportProgress(id, percent);
    return true;
}

void GameServiceAPI::OnUpdate() { m_platform->Poll(); }
