#pragma once

#include "online/CloudBaseJob.h"
#include "online/DBReference.h"
#include "online/PlayTicket.h"

#include <optional>

// Fetches a run ticket for the signed-in player's next run with one hero.
class CloudJobLoadRunTicket : public CloudBaseJob {
public:
    CloudJobLoadRunTicket(std::optional<DBReference> db, int hero) : m_db(std::move(db)), m_hero(hero) {}
    void Update() override;
    const char* Name() const override { return "CloudJobLoadRunTicket"; }

    // The ticket, once the job succeeded.
    std::optional<PlayTicket> Ticket;

protected:
    void StartImpl() override;

private:
    std::optional<DBReference> m_db;
    int m_hero;
    PendingRequest<PlayTicket> m_task;
};
