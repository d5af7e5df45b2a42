#pragma once

#include "command/RunHistory.h"
#include "scenes/SceneController.h"

#include <string>
#include <vector>

class Text;

// The run history screen: above the list, per hero its best score and level
// and its number of runs and turns; the list shows every finished run kept
// (date, hero, level reached, score, turns, what ended it), newest first. A
// tap on a run watches it; leaving the watch comes back here. Back goes to the menu.
class HistoryScene : public SceneController {
public:
    void OnBack();
    // Watches the run of the list's row `index`; false when it cannot be watched (a log line says why).
    bool Watch(std::size_t index);

    const std::vector<RunHistory::Entry>& Entries() const { return m_entries; }
    // The row texts as shown: the line with the figures and the end.
    static std::string RowLine(const RunHistory::Entry& entry);
    static std::string EndText(eRunEnd end);
    static std::string TotalsText(const std::vector<RunHistory::HeroTotals>& totals);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnKeyEsc() override { OnBack(); }

private:
    void Fill();

    std::vector<RunHistory::Entry> m_entries;
};
