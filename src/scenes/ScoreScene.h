#pragma once

#include "scenes/SceneController.h"

class Text;

// The ranking screen: the title with the table size, a loading notice until
// the top table has come, the list, and back to the menu.
class ScoreScene : public SceneController {
public:
    void OnBack();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnKeyEsc() override { OnBack(); }

private:
    Text* m_topRank = nullptr;
    Text* m_loading = nullptr;
};
