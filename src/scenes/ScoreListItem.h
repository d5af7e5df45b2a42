#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <string>

class Image;
class Text;
struct ScoreUnit;

// One row of the ranking: portrait of the hero, rank, score and name. A row
// with a ranking run behind it is marked "Watch", and a tap on it opens that
// run to watch (through the screen's SharedRunOpener).
class ScoreListItem : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Score/ScoreListItem";

    // How wide a name may be, in Latin letters (a Hangul or other wide letter
    // counts two): two lines of the row's name column.
    static constexpr int kNameWidth = 26;

    // The player's own row has its name in white.
    void SetScore(const ScoreUnit& unit, bool isMe);
    void OnButtonClick();
    // The run a tap opens; "" for a row without one.
    const std::string& RunId() const { return m_runId; }

    // `name` as the row shows it: cut with "..." when it is wider than kNameWidth.
    static std::string ShownName(const std::string& name);

protected:
    void OnCreate() override;

private:
    void FindChildren();

    Image* m_portrait = nullptr;
    Text* m_rank = nullptr;
    Text* m_score = nullptr;
    Text* m_name = nullptr;
    Text* m_watch = nullptr;
    std::string m_runId;
    Color m_nameColor = Color::White();
    bool m_found = false;
};
