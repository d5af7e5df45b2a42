#include "online/CloudRead.h"

#include "online/CloudAuth.h"
#include "online/CloudUser.h"

CloudTask<HttpAnswer> CloudRead::Get(std::shared_ptr<CloudAuth> auth, std::string path) {
    std::shared_ptr<CloudUser> user = auth ? auth->CurrentUser() : nullptr;
    if (user) {
        // Arguments built before the await (gcc 12 destroys an awaited call's temporaries twice).
        std::string method = "GET";
        std::string body;
        HttpAnswer answer = co_await auth->SendAsUser(std::move(user), std::move(method), std::move(path), std::move(body));
        co_return answer;
    }
    HttpAnswer answer = co_await CloudHttp::Send("GET", path);
    co_return answer;
}
