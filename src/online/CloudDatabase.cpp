/*
 * Hands out database objects and root references that carry the authentication service: without
 * one there is no instance, and each DefaultInstance call builds a new object around it.
 */
#include "online/CloudDatabase.h"

#include "online/CloudAuth.h"

std::shared_ptr<CloudDatabase> CloudDatabase::DefaultInstance() {
    std::shared_ptr<CloudAuth> auth = CloudAuth::DefaultInstance();
    return auth ? std::make_shared<CloudDatabase>(std::move(auth)) : nullptr;
}

std::optional<DBReference> CloudDatabase::RootReference() const {
    if (!m_auth) {
        return std::nullopt;
    }
    return DBReference(m_auth);
}
