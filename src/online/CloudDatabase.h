#pragma once

#include "online/DBReference.h"

#include <memory>
#include <optional>

// The hosted realtime database of the configured endpoint.
class CloudDatabase {
public:
    // None without an endpoint.
    static std::shared_ptr<CloudDatabase> DefaultInstance();

    explicit CloudDatabase(std::shared_ptr<CloudAuth> auth) : m_auth(std::move(auth)) {}

    // The root of the tree; none when the service has no authentication to write with.
    std::optional<DBReference> RootReference() const;

private:
    std::shared_ptr<CloudAuth> m_auth;
};
