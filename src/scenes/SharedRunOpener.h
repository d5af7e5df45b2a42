#pragma once

#include "engine/Component.h"
#include "online/SharedRun.h"
#include "scenes/RunWatch.h"

#include <memory>
#include <string>

class CloudJobLoadSharedRun;
class Text;

// Watching any ranked run: fetches the run by its id through the cloud queue
// and opens RunWatch on its log with its title (player, hero, score, date);
// leaving the watch comes back to `ReturnScene`. A fetch that fails leaves
// the screen as it is, with the reason in the screen's text "WatchMessage".
// A run asked for at launch (a shared link) is taken from RunWatch at the
// first frame and fetched once the online start-up is over.
class SharedRunOpener : public Component {
public:
    std::string ReturnScene;

    // Fetches and opens `runId`; a second ask while one is on its way is ignored.
    void Open(std::string runId);
    bool IsLoading() const { return !m_runId.empty(); }
    // Why the last fetch did not open a watch; "" otherwise.
    const std::string& Message() const { return m_message; }

    static WatchTitle TitleOf(const SharedRun& run);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Fail(const std::string& key, const std::string& detail);
    void ShowMessage();

    std::string m_runId;
    std::shared_ptr<CloudJobLoadSharedRun> m_job;
    std::string m_message;
    Text* m_messageText = nullptr;
};
