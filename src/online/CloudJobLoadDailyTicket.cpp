/*
 * Starts the daily ticket request; the base class polls it and keeps the answer.
 */
#include "online/CloudJobLoadDailyTicket.h"

#include "online/RunTicketRequest.h"

PendingRequest<DailyTicketAnswer> CloudJobLoadDailyTicket::Request(const DBReference& db) {
    return RunTicketRequest::RequestDailyAsync(db.Auth());
}
