#pragma once
#include <string>

#include "results/local_results.h"
#include "results/pg_connection.h"

namespace results {

// Stores one result on the server in one transaction. A result already there
// (sent before, the confirmation lost) is left as it is. The conflict is named by
// no column: "ON CONFLICT (id)" would need the right to read the id, and a
// candidate has only the right to insert. The primary key is the one unique
// constraint of either table, so nothing else is ever passed over.
void sendResult(PgConnection& conn, const Result& result);

// What a round of sending did.
struct SendReport {
    int sent = 0;
    int left = 0;       // still waiting in the queue
    std::string error;  // the Russian reason the rest waits, empty when all went
};

// Sends every waiting result of `local`, oldest first, each taken off the queue
// once the server has committed it. Never throws for the server: a failure stops
// the round and the rest waits for the next one.
SendReport sendUnsent(LocalResults& local, const ServerSettings& settings);

}  // namespace results
