#pragma once

// How long the service waits on its database before it gives up on a call,
// so that a database that hangs makes requests fail instead of hang.
struct StoreTimeouts {
    // Connecting to PostgreSQL (libpq counts whole seconds, at least 2).
    int connectSeconds = 5;
    // One statement or transaction: the database cancels it past this, and
    // past this and a second more the service drops the connection itself
    // (a database that no longer answers at all cancels nothing).
    int statementMilliseconds = 5000;
};
