#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

class Image;
class Text;
struct ScoreUnit;

// One row of the ranking: portrait of the hero, rank, score and name.
class ScoreListItem : public Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Score/ScoreListItem";

    // The player's own row has its name in white.
    void SetScore(const ScoreUnit& unit, bool isMe);
    void OnButtonClick();

protected:
    void OnCreate() override;

private:
    void FindChildren();

    Image* m_portrait = nullptr;
    Text* m_rank = nullptr;
    Text* m_score = nullptr;
    Text* m_name = nullptr;
    Color m_nameColor = Color::White();
    bool m_found = false;
};
