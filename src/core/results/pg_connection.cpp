/*
 * Wraps one libpq connection. The constructor builds keyword and value arrays and connects,
 * throwing ServerError after freeing a failed connection. query runs a statement with bound
 * parameters and copies every field as text, exec runs plain SQL, and identifier quotes a name.
 * Each PGresult is held by a unique_ptr with PQclear, so it is freed even when a method throws.
 */
#include "results/pg_connection.h"

#include <memory>

namespace results {
namespace {

// libpq messages end in a newline; trailing newlines and spaces are stripped so the text fits
// inside a one-line message.
std::string errorOf(PGconn* conn) {
    std::string text = PQerrorMessage(conn);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

PgConnection::PgConnection(const ServerSettings& s) {
    // values holds pointers into timeout and the fields of s, so both must stay alive until
    // PQconnectdbParams returns.
    const std::string timeout = std::to_string(s.connectTimeoutSeconds);
    // libpq takes the keywords in order, a later one overriding an earlier one:
    // our defaults first, then the connection string, then the fields filled in.
    std::vector<const char*> keys{"connect_timeout", "sslmode", "application_name"};
    std::vector<const char*> values{timeout.c_str(), "prefer", "quizrun"};
    // The connection string goes under dbname; the final 1 passed to PQconnectdbParams tells libpq
    // to expand it into its own keywords. Its settings override the defaults before it, and the
    // fields added after it override it in turn.
    if (!s.connection.empty()) {
        keys.push_back("dbname");
        values.push_back(s.connection.c_str());
    }
    auto add = [&](const char* key, const std::string& value) {
        if (value.empty()) return;
        keys.push_back(key);
        values.push_back(value.c_str());
    };
    add("host", s.host);
    add("port", s.port);
    add("dbname", s.database);
    add("user", s.user);
    add("passfile", s.passwordFile);
    // libpq expects both arrays to end with a null entry.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keys.data(), values.data(), 1);
    // PQconnectdbParams returns null only when it cannot allocate the connection object. A failed
    // connection still has to be freed with PQfinish, which happens below.
    if (conn_ == nullptr) throw ServerError("Не хватило памяти для соединения с сервером результатов");
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string message = connectionFailure(s, errorOf(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw ServerError(message);
    }
    // The server's notices ("already exists, skipping") are for a console, not a candidate.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
    if (conn_) PQfinish(conn_);
}

PgConnection::Rows PgConnection::query(const std::string& sql, const std::vector<std::string>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) values.push_back(p.c_str());
    // Null parameter types let the server infer types from the text values, and the final 0 asks
    // for text results. PQgetvalue gives an empty string for NULL, so NULL and '' come back alike.
    std::unique_ptr<PGresult, decltype(&PQclear)> res(
        PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0),
        &PQclear);
    auto status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw ServerError("Сервер результатов отказал: " + errorOf(conn_));
    Rows rows;
    const int n = PQntuples(res.get());
    const int m = PQnfields(res.get());
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto& row = rows.emplace_back();
        for (int j = 0; j < m; ++j) row.emplace_back(PQgetvalue(res.get(), i, j));
    }
    return rows;
}

// PQexec takes no parameters and may carry several statements separated by semicolons.
void PgConnection::exec(const std::string& sql) {
    std::unique_ptr<PGresult, decltype(&PQclear)> res(PQexec(conn_, sql.c_str()), &PQclear);
    auto status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw ServerError("Сервер результатов отказал: " + errorOf(conn_));
}

// PQescapeIdentifier returns null on failure; on success its buffer is copied and then freed with
// PQfreemem.
std::string PgConnection::identifier(const std::string& name) {
    char* quoted = PQescapeIdentifier(conn_, name.c_str(), name.size());
    if (quoted == nullptr) throw ServerError("Имя «" + name + "» не годится для сервера: " + errorOf(conn_));
    std::string text = quoted;
    PQfreemem(quoted);
    return text;
}

}  // namespace results
