#pragma once
#include <string>

namespace results {

// The password of the results server lives in libpq's password file (the format
// of ~/.pgpass: host:port:database:user:password, one line each), mode 0600,
// never in the program's settings. Empty fields are written as '*' (any).
struct PasswordFor {
    std::string host, port, database, user;
};

// $PGPASSFILE, or ~/.pgpass.
std::string defaultPasswordFile();

// Writes `password` for `who` into the file at `path`, replacing the line of the
// same host, port, database and user and keeping every other line. The new file
// is written beside the old one with mode 0600 and renamed over it, so a failure
// leaves the old file whole. Throws std::runtime_error with a Russian message.
void savePassword(const std::string& path, const PasswordFor& who, const std::string& password);

}  // namespace results
