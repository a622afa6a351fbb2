#pragma once
// A PostgreSQL server of the tests' own: a fresh cluster in a temporary folder,
// listening on a free port of 127.0.0.1, stopped and removed at the end.
#include <filesystem>
#include <string>

namespace testing_support {

class PgTestServer {
public:
    // Empty when no PostgreSQL is installed.
    static std::string binDir();

    PgTestServer();  // initdb and start; throws std::runtime_error on failure
    ~PgTestServer();
    PgTestServer(const PgTestServer&) = delete;
    PgTestServer& operator=(const PgTestServer&) = delete;

    void start();
    void stop();
    int port() const { return port_; }
    // A libpq connection string for `user` on database postgres (trust: no password).
    std::string connection(const std::string& user = "postgres") const;
    // Runs SQL as the superuser through psql; throws on failure.
    void psql(const std::string& sql) const;
    // The results schema's two group roles, as scripts/results-server-setup.sql
    // makes them, then `more` (the tests' login roles) in the same psql run.
    void makeResultsRoles(const std::string& more = {}) const;

private:
    std::string run(const std::string& command) const;  // as the server's owner

    std::filesystem::path dir_;
    std::string bin_;
    int port_ = 0;
    bool running_ = false;
};

// A TCP port of 127.0.0.1 that nothing listens on just now.
int freeLocalPort();

}  // namespace testing_support
