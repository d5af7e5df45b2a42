#pragma once

#include "engine/Component.h"

#include <string>
#include <string_view>

class Text;

// The status line: the app's version ("Version") and, refreshed once a
// second, the state of the network, the cloud database and the game-services
// sign-in ("Status", such as Net:O,CLD:O,Play:X).
class VersionStatus : public Component {
public:
    void Refresh();
    static std::string GetStatusText(std::string_view name, bool ok);

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    Text* m_version = nullptr;
    Text* m_status = nullptr;
    int m_prevRefreshSec = -1;
};
