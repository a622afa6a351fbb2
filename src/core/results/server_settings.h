#pragma once
#include <stdexcept>
#include <string>

namespace results {

// Where results go: the fields of "Сервер результатов", or a libpq connection
// string / service name in `connection` (which then comes first; the fields
// filled in override its parts). The password is never here: libpq reads it from
// the password file (~/.pgpass, mode 0600, or the one `passfile` names).
struct ServerSettings {
    std::string connection;  // "host=… dbname=…", "postgresql://…" or "service=…"
    std::string host;
    std::string port;
    std::string database;
    std::string user;
    int connectTimeoutSeconds = 5;
    std::string passwordFile;  // empty: libpq's own ($PGPASSFILE or ~/.pgpass)

    bool isSet() const { return !connection.empty() || !host.empty(); }
};

// A failure to reach or use the results server, in Russian, naming what is wrong,
// with libpq's own words in parentheses.
class ServerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The Russian message for libpq's connection failure `english` under `settings`.
std::string connectionFailure(const ServerSettings& settings, const std::string& english);

}  // namespace results
