/*
 * Describes a place or query in the hosted database and turns it into HTTP requests. Child,
 * OrderByChild and LimitToLast each return a changed copy, so calls can be chained while the
 * original stays as it was. Both async calls fix the URL and the current user when they are
 * called, then report a status outside 200 to 299 as a CloudError.
 */
#include "online/DBReference.h"

#include "engine/JsonText.h"
#include "online/CloudAuth.h"
#include "online/CloudHttp.h"
#include "online/CloudUser.h"

DBReference DBReference::Child(const std::string& segment) const {
    DBReference child = *this;
    child.m_segments.push_back(segment);
    return child;
}

DBReference DBReference::OrderByChild(const std::string& key) const {
    DBReference query = *this;
    query.m_orderBy = key;
    return query;
}

DBReference DBReference::LimitToLast(int count) const {
    DBReference query = *this;
    query.m_limitToLast = count;
    return query;
}

// Unlike Url, leaves the segments unescaped and ignores the query.
std::string DBReference::Path() const {
    std::string path;
    for (const std::string& segment : m_segments) {
        path += (path.empty() ? "" : "/") + segment;
    }
    return path;
}

// Child "scores", ordered by "score" and limited to 100, gives
// /v1/db/scores?orderBy=score&limitToLast=100. Segments are escaped one at a time, so the slashes
// added here stay separators.
std::string DBReference::Url() const {
    std::string url = "/v1/db";
    for (const std::string& segment : m_segments) {
        url += "/" + CloudHttp::EscapeSegment(segment);
    }
    std::string query;
    if (!m_orderBy.empty()) {
        query += "orderBy=" + CloudHttp::EscapeSegment(m_orderBy);
    }
    // Zero, the default, or a negative count means no limit and leaves the parameter out.
    if (m_limitToLast > 0) {
        query += (query.empty() ? "" : "&") + std::string("limitToLast=") + std::to_string(m_limitToLast);
    }
    return query.empty() ? url : url + "?" + query;
}

PendingRequest<DataSnapshot> DBReference::GetValueAsync() const {
    // Reads go as the signed-in user when there is one: a player record is only theirs to read.
    std::shared_ptr<CloudUser> user = m_auth ? m_auth->CurrentUser() : nullptr;
    // The captures are copies because the request can outlive this reference. A user can only have
    // come from m_auth, so auth needs no test of its own inside.
    return PendingRequest<DataSnapshot>::Run([auth = m_auth, user, url = Url()]() -> CloudTask<DataSnapshot> {
        HttpAnswer answer;
        if (user) {
            answer = co_await auth->SendAsUser(user, "GET", url);
        } else {
            answer = co_await CloudHttp::Send("GET", url);
        }
        if (answer.status < 200 || answer.status >= 300) {
            throw CloudError("GET " + url + ": " + std::to_string(answer.status), answer.status);
        }
        auto json = JsonText::Parse(answer.body);
        if (json.is_discarded()) {
            throw CloudError("GET " + url + ": the answer is not JSON");
        }
        co_return DataSnapshot(std::move(json));
    });
}

PendingRequest<bool> DBReference::SetRawJsonValueAsync(const std::string& json) const {
    std::shared_ptr<CloudUser> user = m_auth ? m_auth->CurrentUser() : nullptr;
    // Without a user the write fails here and no request is sent.
    if (!user) {
        return PendingRequest<bool>::Failed("no user is signed in");
    }
    return PendingRequest<bool>::Run([auth = m_auth, user, url = Url(), json]() -> CloudTask<bool> {
        const HttpAnswer answer = co_await auth->SendAsUser(user, "PUT", url, json);
        if (answer.status < 200 || answer.status >= 300) {
            // At most the first 200 bytes of the answer go into the error; a shorter body is taken
            // whole.
            throw CloudError("PUT " + url + ": " + std::to_string(answer.status) + " " + answer.body.substr(0, 200),
                             answer.status);
        }
        co_return true;
    });
}
