/*
 * Obtains the root reference in one Update, since nothing here waits on the network. It needs the
 * authentication service to be there already, because the database has no instance without it.
 */
#include "online/CloudJobInitDB.h"

#include "engine/Log.h"
#include "online/CloudDatabase.h"

void CloudJobInitDB::StartImpl() { Log::Write("InitDB"); }

void CloudJobInitDB::Update() {
    Log::Write("CloudJobInitDB Update");
    const std::shared_ptr<CloudDatabase> database = CloudDatabase::DefaultInstance();
    if (!database) {
        Log::Write("CloudDatabase.DefaultInstance is null");
        SetFailed();
        return;
    }
    // Assigned even when empty, so DB holds a value exactly when this job succeeds.
    DB = database->RootReference();
    if (DB) {
        Log::Write("DB Initialization succeeded");
        SetSucceeded();
    } else {
        Log::Write("DB Initialization failed");
        SetFailed();
    }
}
