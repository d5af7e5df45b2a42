#pragma once

#include "online/CloudBaseJob.h"
#include "online/DBReference.h"

#include <optional>

// Takes the root reference of the hosted database.
class CloudJobInitDB : public CloudBaseJob {
public:
    void Update() override;
    const char* Name() const override { return "CloudJobInitDB"; }

    std::optional<DBReference> DB;

protected:
    void StartImpl() override;
};
