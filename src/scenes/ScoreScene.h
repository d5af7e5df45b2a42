#pragma once

#include "panels/LanguageWatch.h"
#include "scenes/SceneController.h"

#include <string>

class Button;
class ScoreList;
class Text;

// The ranking screen: the all-time ranking and today's daily ranking side by
// side on two tabs, the list, and back to the menu. Over the empty list a
// notice says why there is no list: it is loading, there is no score yet, or
// the service cannot be reached. Below the list a guest is told that a
// guest's scores are not ranked. A row with a ranking run behind it opens
// that run to watch.
class ScoreScene : public SceneController {
public:
    void OnBack();
    // Shows the daily ranking (true) or the all-time one.
    void ShowDaily(bool daily);
    bool IsDaily() const { return m_daily; }
    // The title over the list.
    std::string Title() const;
    // The notice over the list; "" while the list is shown.
    std::string Notice() const;
    // The line below the list; "" for a signed-in player.
    std::string GuestNote() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnKeyEsc() override { OnBack(); }

private:
    std::string DailyNotice() const;
    void RefreshTabs();

    Text* m_topRank = nullptr;
    Text* m_loading = nullptr;
    Text* m_guest = nullptr;
    Button* m_tabAll = nullptr;
    Button* m_tabDaily = nullptr;
    ScoreList* m_list = nullptr;
    bool m_daily = false;
    // The daily ranking was asked for on this screen.
    bool m_dailyAsked = false;
    LanguageWatch m_language;
};
