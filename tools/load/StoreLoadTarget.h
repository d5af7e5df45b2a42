#pragma once

#include "ILoadTarget.h"

#include "server/IStore.h"

#include <cstdint>

// The store work behind each request, done directly on the store: the
// yardstick the service's figures are compared with.
class StoreLoadTarget : public ILoadTarget {
public:
    // `worker` keeps the refresh tokens of different workers apart.
    StoreLoadTarget(IStore& store, int worker);
    bool Send(eRequestKind kind, LoadPlayer& player) override;

private:
    IStore& m_store;
    int m_worker;
    std::int64_t m_sessions = 0;
};
