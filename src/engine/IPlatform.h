#pragma once

#include "engine/IAudio.h"
#include "engine/IInput.h"
#include "engine/KeyValueStore.h"

#include <string>

enum class eNetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };
enum class eScreenOrientation { Unknown = 0, Portrait = 1, Landscape = 2 };

// What the game needs from the machine it runs on.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual IAudio& Audio() = 0;
    virtual IInput& Input() = 0;
    // The player's persistent preferences.
    virtual KeyValueStore& Prefs() = 0;
    // Seconds since the platform started, on its own clock.
    virtual float RealTime() const = 0;
    virtual eNetworkReachability Reachability() const = 0;
    // The build's version name, such as "1.0.7".
    virtual std::string VersionName() const = 0;
    virtual void SetOrientation(eScreenOrientation orientation) = 0;
    virtual eScreenOrientation Orientation() const = 0;
    // Puts `text` on the system clipboard (sharing a result, copying a code).
    virtual void SetClipboardText(std::string text) = 0;
};
