#include "online/CloudJobLoadDaily.h"

#include "online/DailyRequest.h"

PendingRequest<DailyInfo> CloudJobLoadDaily::Request(const DBReference& db) {
    return DailyRequest::LoadAsync(db.Auth());
}
