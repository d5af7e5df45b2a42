/*
 * Asks for a run ticket through the reference's authentication service and polls until the request
 * ends. Failure and waiting are ruled out first, so Result is read only from a request that is
 * neither.
 */
#include "online/CloudJobLoadRunTicket.h"

#include "engine/Log.h"
#include "online/RunTicketRequest.h"

void CloudJobLoadRunTicket::StartImpl() {
    if (!m_db) {
        SetFailed();
        return;
    }
    m_task = RunTicketRequest::RequestAsync(m_db->Auth(), m_hero);
}

void CloudJobLoadRunTicket::Update() {
    if (m_task.IsFaulted() || m_task.IsCanceled()) {
        Log::Write("LoadRunTicket Failed");
        Log::Write("- " + m_task.Error());
        SetFailed();
        return;
    }
    if (m_task.IsPending()) {
        return;
    }
    Ticket = m_task.Result();
    SetSucceeded();
}
