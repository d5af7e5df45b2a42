/*
 * Keeps a list of keys, each with its handlers, and once per frame asks the platform input which
 * of those key events happened. Dispatch first scans for a key that fired, then copies the map and
 * runs the handlers from the copy. The type of a key picks the input query, and the same functions
 * serve as a pure test when given an empty handler list. Registering and swapping draw their
 * handles from one counter, so maps can be exchanged without two registrations sharing a handle.
 */
#include "ui/KeyEventDispatcher.h"

#include "engine/IPlatform.h"
#include "engine/World.h"

#include <algorithm>

DelegateHandle KeyEventDispatcher::Register(KeyCode code, KeyEvent::eTypes type, Handler handler) {
    return Register(KeyEvent(code, type), std::move(handler));
}

DelegateHandle KeyEventDispatcher::Register(const KeyEvent& key, Handler handler) {
    Registration registration = NewRegistration(std::move(handler));
    // The handle is read out before the registration is moved into a list.
    const DelegateHandle handle = registration.handle;
    if (const auto it = Find(key); it != m_handlers.end()) {
        it->handlers.push_back(std::move(registration));
    } else {
        m_handlers.push_back({key, {std::move(registration)}});
    }
    return handle;
}

void KeyEventDispatcher::Unregister(const KeyEvent& key, DelegateHandle handle) {
    const auto it = Find(key);
    if (it == m_handlers.end()) {
        return;
    }
    std::erase_if(it->handlers, [handle](const Registration& r) { return r.handle == handle; });
    // Dropping a key without handlers spares Dispatch from polling it each frame. The erase
    // invalidates `it`, so it comes last.
    if (it->handlers.empty()) {
        m_handlers.erase(it);
    }
}

void KeyEventDispatcher::Unregister(DelegateHandle handle) {
    for (Entry& entry : m_handlers) {
        std::erase_if(entry.handlers, [handle](const Registration& r) { return r.handle == handle; });
    }
    // Emptied entries go in a second pass, since erasing them inside the loop would invalidate its
    // iterators.
    std::erase_if(m_handlers, [](const Entry& entry) { return entry.handlers.empty(); });
}

void KeyEventDispatcher::Clear() { m_handlers.clear(); }

KeyEventDispatcher::HandlerMap KeyEventDispatcher::SwapHandlers(const KeyEvent& key, Handler handler) {
    HandlerMap handlers;
    // The new registration's handle is not handed out; the handler is taken off by another swap or
    // by Clear().
    handlers.push_back({key, {NewRegistration(std::move(handler))}});
    return SwapHandlers(std::move(handlers));
}

KeyEventDispatcher::HandlerMap KeyEventDispatcher::SwapHandlers(HandlerMap handlers) {
    // `handlers` is the function's own copy, so after the swap it holds the previous map, which is
    // moved out to the caller. Handles in that map stay valid for Unregister once it is installed
    // again.
    std::swap(m_handlers, handlers);
    return handlers;
}

void KeyEventDispatcher::Dispatch() {
    // Most frames no registered key fires: the registrations are copied only
    // once one does, before any handler runs.
    std::size_t first = 0;
    while (first < m_handlers.size() && !Fired(m_handlers[first].key)) {
        ++first;
    }
    if (first == m_handlers.size()) {
        return;
    }
    // A copy, so a handler that changes the registrations cannot upset the pass;
    // its changes take effect in the next frame.
    const HandlerMap handlers = m_handlers;
    // The scan has already seen the first entry fire.
    Run(handlers[first].key, handlers[first].handlers);
    // Entries before `first` were found not to have fired; later ones are tested as they are
    // reached. A handler unregistered earlier in this pass still runs from the copy, so what it
    // captures must live until the pass ends.
    for (std::size_t i = first + 1; i < handlers.size(); ++i) {
        DispatchByType(handlers[i].key, handlers[i].handlers);
    }
}

bool KeyEventDispatcher::Fired(const KeyEvent& key) const {
    // With no handlers nothing runs: only the answer is wanted.
    return DispatchByType(key, {});
}

bool KeyEventDispatcher::DispatchByType(const KeyEvent& key, const HandlerList& handlers) const {
    switch (key.Type) {
        case KeyEvent::eTypes::KeyUp: return DispatchUp(key, handlers);
        case KeyEvent::eTypes::KeyOn: return DispatchOn(key, handlers);
        case KeyEvent::eTypes::KeyDown: return DispatchDown(key, handlers);
    }
    return false;
}

bool KeyEventDispatcher::DispatchUp(const KeyEvent& key, const HandlerList& handlers) const {
    return RunIf(GetWorld().Platform().Input().GetKeyUp(key.Code), key, handlers);
}

bool KeyEventDispatcher::DispatchOn(const KeyEvent& key, const HandlerList& handlers) const {
    return RunIf(GetWorld().Platform().Input().GetKey(key.Code), key, handlers);
}

bool KeyEventDispatcher::DispatchDown(const KeyEvent& key, const HandlerList& handlers) const {
    return RunIf(GetWorld().Platform().Input().GetKeyDown(key.Code), key, handlers);
}

// The answer depends on the input alone: a key that fired gives true even with no handlers.
bool KeyEventDispatcher::RunIf(bool fired, const KeyEvent& key, const HandlerList& handlers) {
    if (fired) {
        Run(key, handlers);
    }
    return fired;
}

void KeyEventDispatcher::Run(const KeyEvent& key, const HandlerList& handlers) {
    for (const Registration& registration : handlers) {
        registration.handler(key);
    }
}

KeyEventDispatcher::HandlerMap::iterator KeyEventDispatcher::Find(const KeyEvent& key) {
    return std::find_if(m_handlers.begin(), m_handlers.end(), [&key](const Entry& entry) { return entry.key == key; });
}

KeyEventDispatcher::Registration KeyEventDispatcher::NewRegistration(Handler handler) {
    // Counting up before use makes the first handle 1. Clear() leaves the counter alone, so a
    // handle kept from before it does not match a newer registration.
    return {++m_lastHandle, std::move(handler)};
}
