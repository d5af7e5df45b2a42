#pragma once

#include "scenes/SceneController.h"

#include <string>

class Text;

// The ranking screen: the title with the table size, the list, and back to
// the menu. Over the empty list a notice says why there is no list: it is
// loading, there is no score yet, or the service cannot be reached. Below
// the list a guest is told that a guest's scores are not ranked.
class ScoreScene : public SceneController {
public:
    void OnBack();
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
    Text* m_topRank = nullptr;
    Text* m_loading = nullptr;
    Text* m_guest = nullptr;
};
