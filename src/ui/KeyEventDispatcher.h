#pragma once

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "ui/KeyEvent.h"

#include <functional>
#include <vector>


// Calls the handlers registered for key events once per frame. It sits on the
// persistent root; every screen clears it and registers its own keys (the
// phone's back key arrives as Escape).
class KeyEventDispatcher : public Component {
public:
    using Handler = std::function<void(const KeyEvent&)>;

    // One registered handler. Handles are unique across all keys of the
    // dispatcher, so a handle alone identifies its registration.
    struct Registration {
        DelegateHandle handle;
        Handler handler;
    };
    // The handlers of one key, run in the order they were registered.
    using HandlerList = std::vector<Registration>;
    struct Entry {
        KeyEvent key;
        HandlerList handlers;
    };
    // Every registered key with its handlers, keys in registration order.
    using HandlerMap = std::vector<Entry>;

    DelegateHandle Register(KeyCode code, KeyEvent::eTypes type, Handler handler);
    // Appends `handler` to the key's list, adding the key when it has none.
    DelegateHandle Register(const KeyEvent& key, Handler handler);
    // Removes the handler from the key's list, and the key once its list is empty.
    void Unregister(const KeyEvent& key, DelegateHandle handle);
    // Removes the handler from whichever key holds it.
    void Unregister(DelegateHandle handle);
    void Clear();

    // Installs a map holding only `key` with `handler`; answers the previous map.
    HandlerMap SwapHandlers(const KeyEvent& key, Handler handler);
    // Installs `handlers` (typically a map an earlier swap answered); answers the previous map.
    HandlerMap SwapHandlers(HandlerMap handlers);

    // Runs each key's handlers when its event happened in this frame.
    void Dispatch();
    // Each runs the handlers when the key was released this frame, is held, or was
    // pressed this frame; answers whether it did.
    bool DispatchUp(const KeyEvent& key, const HandlerList& handlers) const;
    bool DispatchOn(const KeyEvent& key, const HandlerList& handlers) const;
    bool DispatchDown(const KeyEvent& key, const HandlerList& handlers) const;

protected:
    void OnUpdate() override { Dispatch(); }

private:
    // Whether the key's event happened in this frame.
    bool Fired(const KeyEvent& key) const;
    // Dispatches through DispatchUp / DispatchOn / DispatchDown by the key's type.
    bool DispatchByType(const KeyEvent& key, const HandlerList& handlers) const;
    static bool RunIf(bool fired, const KeyEvent& key, const HandlerList& handlers);
    static void Run(const KeyEvent& key, const HandlerList& handlers);
    HandlerMap::iterator Find(const KeyEvent& key);
    Registration NewRegistration(Handler handler);

    HandlerMap m_handlers;
    DelegateHandle m_lastHandle = 0;
};
