#pragma once

#include "online/DataSnapshot.h"
#include "online/PendingRequest.h"

#include <memory>
#include <string>
#include <vector>

class CloudAuth;

// A place in the hosted database's tree, optionally a query on its children.
// Reads are open; writes go as the authentication service's current user.
class DBReference {
public:
    explicit DBReference(std::shared_ptr<CloudAuth> auth) : m_auth(std::move(auth)) {}

    DBReference Child(const std::string& segment) const;
    DBReference OrderByChild(const std::string& key) const;
    DBReference LimitToLast(int count) const;
    // "users/abc", "" for the root.
    std::string Path() const;
    // The authentication service whose current user writes through this reference.
    const std::shared_ptr<CloudAuth>& Auth() const { return m_auth; }

    PendingRequest<DataSnapshot> GetValueAsync() const;
    // Replaces the node with `json`.
    PendingRequest<bool> SetRawJsonValueAsync(const std::string& json) const;

private:
    std::string Url() const;

    std::shared_ptr<CloudAuth> m_auth;
    std::vector<std::string> m_segments;
    std::string m_orderBy;
    int m_limitToLast = 0;
};
