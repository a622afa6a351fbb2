#pragma once
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "results/server_settings.h"

namespace results {

// One libpq connection. Every statement goes with its values bound as parameters:
// no outside text is ever pasted into SQL. Failures throw ServerError.
class PgConnection {
public:
    // Connects within settings.connectTimeoutSeconds, with TLS when the server
    // offers it (sslmode=prefer unless the connection string says otherwise).
    explicit PgConnection(const ServerSettings& settings);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs `sql` with `params` ($1, $2, …) and returns the rows as text.
    using Rows = std::vector<std::vector<std::string>>;
    Rows query(const std::string& sql, const std::vector<std::string>& params = {});
    // Runs one statement without parameters (schema, transaction control).
    void exec(const std::string& sql);
    // `name` quoted as an SQL identifier by libpq.
    std::string identifier(const std::string& name);

    PGconn* handle() const { return conn_; }

private:
    PGconn* conn_ = nullptr;
};

}  // namespace results
