/*
 * Turns libpq's English connection errors into Russian messages that name the host, port, user or
 * database concerned. Each of these comes from the settings' own field, else from its keyword in
 * the connection string, else from a default. The English text is matched by fragments to pick the
 * message, and libpq's words are kept in parentheses.
 */
#include "results/server_settings.h"

namespace results {
namespace {

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The value of keyword `key` in a "key=value key=value" connection string, or "".
std::string keyword(const std::string& connection, const std::string& key) {
    // Only the first occurrence of key= is looked at, and it counts only at the start or after a
    // space; the value runs to the next space. Example: in "dbname=quiz host=db port=6432", port
    // gives 6432. A URI or a service name holds no such keywords and gives "".
    auto at = connection.find(key + "=");
    if (at == std::string::npos || (at > 0 && connection[at - 1] != ' ')) return {};
    auto start = at + key.size() + 1;
    auto end = connection.find(' ', start);
    return connection.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string field(const ServerSettings& s, const std::string& own, const char* key, const char* fallback) {
    // A filled field overrides the connection string. With neither, host becomes localhost and
    // port 5432, while user and database stay empty.
    if (!own.empty()) return own;
    auto fromString = keyword(s.connection, key);
    return fromString.empty() ? fallback : fromString;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

std::string connectionFailure(const ServerSettings& s, const std::string& english) {
    const std::string host = field(s, s.host, "host", "localhost");
    const std::string port = field(s, s.port, "port", "5432");
    const std::string user = field(s, s.user, "user", "");
    const std::string database = field(s, s.database, "dbname", "");
    const std::string where = "«" + host + ":" + port + "»";
    std::string what;
    // The checks run in order and the first fragment found decides. The database and role cases
    // both need "does not exist" and are told apart by the word before the name.
    if (has(english, "could not translate host name"))
        what = "Сервер результатов «" + host + "» не найден: такого имени узла нет";
    else if (has(english, "Connection refused"))
        what = "Сервер результатов " + where + " не принимает соединения: сервер не запущен или порт указан неверно";
    else if (has(english, "timeout expired"))
        what = "Сервер результатов " + where + " не ответил за " + std::to_string(s.connectTimeoutSeconds) + " с";
    else if (has(english, "for connection option \"port\"") || has(english, "invalid port number"))
        what = "Порт «" + port + "» указан неверно: нужен номер от 1 до 65535";
    else if (has(english, "password authentication failed"))
        what = "Пароль пользователя «" + user + "» не подошёл";
    else if (has(english, "no password supplied"))
        what = "Для пользователя «" + user + "» нет пароля в файле паролей (~/.pgpass)";
    else if (has(english, "database \"") && has(english, "does not exist"))
        what = "Базы данных «" + database + "» на сервере " + where + " нет";
    else if (has(english, "role \"") && has(english, "does not exist"))
        what = "Пользователя «" + user + "» на сервере " + where + " нет";
    else if (has(english, "no pg_hba.conf entry"))
        what = "Сервер " + where + " не пускает пользователя «" + user + "» с этого компьютера";
    else if (has(english, "definition of service"))
        what = "Служба в строке соединения не описана в файле служб (pg_service.conf)";
    else if (has(english, "invalid connection option") || has(english, "missing \"=\"") ||
             has(english, "invalid URI") || has(english, "unterminated quoted string"))
        what = "Строка соединения с сервером результатов написана неверно";
    else
        what = "Не удалось соединиться с сервером результатов " + where;
    // libpq's text usually ends in a line break, which is trimmed so the parentheses close on the
    // same line.
    return what + " (" + trimmed(english) + ")";
}

}  // namespace results
