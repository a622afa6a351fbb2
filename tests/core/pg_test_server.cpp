/*
 * Runs a throwaway PostgreSQL server for tests on a free loopback port. The constructor finds the
 * installed server binaries, makes a temporary folder, creates a cluster there with initdb, puts a
 * password rule for pwuser in front of pg_hba.conf and starts the server; the destructor stops it
 * and removes the folder. Every command goes through run, which under root switches to the
 * postgres user, appends all output to commands.log and throws with that log on failure. psql
 * feeds SQL to the server as the postgres superuser.
 */
#include "pg_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testing_support {
namespace fs = std::filesystem;

// Binding to port 0 makes the kernel choose an unused loopback port, which getsockname reads back
// before the socket is closed.
int freeLocalPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
}

// Returns the greatest bin path, by string comparison, among the folders under /usr/lib/postgresql
// that hold pg_ctl; it is empty when there are none or the folder cannot be read, since the error
// code takes the failure.
std::string PgTestServer::binDir() {
    std::error_code ec;
    std::string best;
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(version.path() / "bin" / "pg_ctl") && (version.path() / "bin").string() > best)
            best = (version.path() / "bin").string();
    return best;
}

PgTestServer::PgTestServer() : bin_(binDir()), port_(freeLocalPort()) {
    if (bin_.empty()) throw std::runtime_error("PostgreSQL is not installed");
    char pattern[] = "/tmp/quiz-pg-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    // initdb refuses root: the cluster belongs to the postgres system user.
    if (geteuid() == 0 && std::system(("chown postgres: " + dir_.string()).c_str()) != 0)
        throw std::runtime_error("chown failed");
    run(bin_ + "/initdb -D " + dir_.string() + "/data -U postgres -A trust -E UTF8 --no-locale");
    // Every role comes in without a password, but for `pwuser`, who must give one:
    // the first matching line of pg_hba.conf wins.
    const fs::path hba = dir_ / "data" / "pg_hba.conf";
    std::string rules;
    {
        std::ifstream in(hba);
        rules.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The new rule is written before the old ones, so pwuser meets it first.
    std::ofstream(hba) << "host all pwuser 127.0.0.1/32 scram-sha-256\n" << rules;
    start();
}

PgTestServer::~PgTestServer() {
    stop();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string PgTestServer::run(const std::string& command) const {
    // Under root, the command runs as the postgres user, because initdb refuses root.
    std::string full = geteuid() == 0 ? "runuser -u postgres -- " + command : command;
    // stdout and stderr are appended to one log kept across commands, so a thrown message carries
    // the log of every command so far.
    full += " >>" + dir_.string() + "/commands.log 2>&1";
    if (std::system(full.c_str()) != 0) {
        std::ifstream log(dir_ / "commands.log");
        std::string text((std::istreambuf_iterator<char>(log)), {});
        throw std::runtime_error("failed: " + command + "\n" + text);
    }
    // The result is always an empty string.
    return {};
}

void PgTestServer::start() {
    if (running_) return;
    // -w waits until the server is up; -h and -p keep TCP on the chosen loopback port, and -k puts
    // the Unix socket in the temporary folder.
    run(bin_ + "/pg_ctl -D " + dir_.string() + "/data -l " + dir_.string() + "/server.log -w -o \"-p " +
        std::to_string(port_) + " -h 127.0.0.1 -k " + dir_.string() + "\" start");
    running_ = true;
}

void PgTestServer::stop() {
    // running_ makes a second stop, or the destructor after a stop, do nothing.
    if (!running_) return;
    run(bin_ + "/pg_ctl -D " + dir_.string() + "/data -m fast -w stop");
    running_ = false;
}

std::string PgTestServer::connection(const std::string& user) const {
    // The string carries no password: the trust rules let every user in, except pwuser, who must
    // add one.
    return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=postgres user=" + user;
}

void PgTestServer::makeResultsRoles(const std::string& more) const {
    psql("CREATE ROLE quiz_candidates NOLOGIN; CREATE ROLE quiz_instructors NOLOGIN;" + more);
}

void PgTestServer::psql(const std::string& sql) const {
    // The SQL goes through a file, so it is never quoted on the shell command line.
    std::string file = (dir_ / "script.sql").string();
    std::ofstream(file) << sql;
    // Under root the file is handed to postgres so that psql, running as that user, can read it.
    if (geteuid() == 0) std::system(("chown postgres: " + file).c_str());
    // ON_ERROR_STOP makes psql exit non-zero at the first failing statement, so run throws; -X
    // skips any psqlrc file.
    run(bin_ + "/psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p " + std::to_string(port_) +
        " -U postgres -d postgres -f " + file);
}

}  // namespace testing_support
