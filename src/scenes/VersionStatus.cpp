/*
 * Shows the version once at creation, then checks the clock on each fixed update and rebuilds the
 * status text when the whole second changes. A label that was not found is skipped.
 */
#include "scenes/VersionStatus.h"

#include "core/GVar.h"
#include "core/Singleton.h"
#include "engine/IPlatform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/IOnlineStatus.h"
#include "ui/SceneObjectUtil.h"

void VersionStatus::OnCreate() {
    m_version = SceneObjectUtil::FindComponentInChildren<Text>(this, "Version");
    m_status = SceneObjectUtil::FindComponentInChildren<Text>(this, "Status");
    if (m_version) {
        m_version->text = GetWorld().Platform().VersionName();
    }
    if (m_status) {
        m_status->text.clear();
    }
    // A clock reading of zero or more never truncates to -1, so the first fixed update refreshes
    // at once.
    m_prevRefreshSec = -1;
}

void VersionStatus::OnFixedUpdate() {
    // The cast drops the fraction: 12.2 and 12.9 both give 12, and the next refresh comes at 13.
    const int seconds = static_cast<int>(GetWorld().Platform().RealTime());
    if (seconds != m_prevRefreshSec) {
        Refresh();
        m_prevRefreshSec = seconds;
    }
}

void VersionStatus::Refresh() {
    if (!Singleton::IsInitialized() || !m_status) {
        return;
    }
    // Without the service, both CLD and Play read X.
    const IOnlineStatus* online = GetWorld().Service<IOnlineStatus>();
    m_status->text = GetStatusText("Net", GVar::internet()) + "," +
                     GetStatusText("CLD", online && online->IsCloudReady()) + "," +
                     GetStatusText("Play", online && online->IsSigned());
}

std::string VersionStatus::GetStatusText(std::string_view name, bool ok) {
    return std::string(name) + ":" + (ok ? "O" : "X");
}
