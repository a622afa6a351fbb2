/*
 * Runs quizedit's window-less results commands. runResultsCommand first checks whether the
 * arguments ask for results at all, then parse turns them into a Request and keeps only the first
 * error. With --results-init it connects and creates or checks the schema. Otherwise it picks a
 * server or local reader, applies the --since filter and writes the table to out. Wrong arguments
 * end with code 2 before anything is opened, and an exception while connecting, reading or writing
 * ends with code 1 and its message on err.
 */
#include "results/results_command.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>

#include "results/results_reader.h"
#include "results/pg_connection.h"
#include "results/results_schema.h"
#include "results/results_table.h"

namespace results {

namespace {

// These exit codes go back to the caller; 2 is kept for argument errors that parse finds.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct Request {
    bool init = false;
    bool list = false;
    std::string connection;
    std::string localFile;
    std::optional<std::int64_t> since;
    TableFormat format = TableFormat::Text;
    std::string error;
};

// Local midnight of "YYYY-MM-DD", or nothing for any other text.
std::optional<std::int64_t> localMidnight(const std::string& date) {
    // regex_match needs the whole text to fit, so "2024-1-5" or a date with a trailing space is
    // refused.
    static const std::regex shape(R"((\d{4})-(\d{2})-(\d{2}))");
    std::smatch m;
    if (!std::regex_match(date, m, shape)) return std::nullopt;
    std::tm tm{};
    tm.tm_year = std::stoi(m[1]) - 1900;
    tm.tm_mon = std::stoi(m[2]) - 1;
    tm.tm_mday = std::stoi(m[3]);
    tm.tm_isdst = -1;
    // mktime works on a copy so tm keeps the date as written. The copy comes back normalised, and
    // a day or month that moved means the date does not exist: 2024-02-30 becomes 1 March, tm_mday
    // 1 differs from 30, and nothing is returned. tm_isdst -1 lets mktime decide daylight saving
    // for that midnight.
    std::tm check = tm;
    std::time_t t = std::mktime(&check);
    if (t == -1 || check.tm_mday != tm.tm_mday || check.tm_mon != tm.tm_mon) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

Request parse(const std::vector<std::string>& args) {
    Request r;
    // Only the first failure is kept, so the message shown is the earliest problem in argument
    // order.
    auto fail = [&](std::string message) {
        if (r.error.empty()) r.error = std::move(message);
    };
    // A flag at the end with no value records the failure and yields an empty string, which the
    // checks after it treat as not given rather than reporting it again.
    auto value = [&](std::size_t& i, const char* what) -> std::string {
        if (i + 1 >= args.size()) {
            fail(std::string("После ") + args[i] + " нужно указать " + what);
            return {};
        }
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--results-init") {
            r.init = true;
            // --results-init and --server write the same connection field, so whichever comes
            // later wins.
            r.connection = value(i, "строку соединения с сервером");
        } else if (arg == "--results") {
            r.list = true;
        } else if (arg == "--server") {
            r.connection = value(i, "строку соединения с сервером");
        } else if (arg == "--local") {
            r.localFile = value(i, "файл результатов");
        } else if (arg == "--since") {
            std::string date = value(i, "дату в виде ГГГГ-ММ-ДД");
            r.since = localMidnight(date);
            if (!r.since && !date.empty()) fail("Дата «" + date + "» не похожа на ГГГГ-ММ-ДД");
        } else if (arg == "--format") {
            std::string format = value(i, "формат: text или csv");
            if (format == "csv") r.format = TableFormat::Csv;
            else if (format != "text" && !format.empty()) fail("Неизвестный формат таблицы «" + format + "»: нужен text или csv");
        } else {
            fail("Неизвестный параметр командной строки: " + arg);
        }
    }
    if (r.init && r.list) fail("Укажите одно: --results-init или --results");
    if (r.init && r.connection.empty()) fail("После --results-init нужно указать строку соединения с сервером");
    if (!r.connection.empty() && !r.localFile.empty()) fail("Укажите одно: --server или --local");
    return r;
}

}  // namespace

std::string localResultsPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG_DATA_HOME counts only when it is set and non-empty. Without HOME the base falls back to
    // ./.local/share under the working directory. Example: XDG_DATA_HOME=/data gives
    // /data/quiz/quizrun/results.sqlite.
    std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.local/share";
    return base + "/quiz/quizrun/results.sqlite";
}

std::optional<int> runResultsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool asked = false;
    // Neither flag present means the arguments belong to another command, so the caller gets
    // nullopt and nothing is parsed or printed.
    for (const auto& a : args) asked = asked || a == "--results" || a == "--results-init";
    if (!asked) return std::nullopt;
    Request r = parse(args);
    if (!r.error.empty()) {
        err << "quizedit: " << r.error << ".\nСправка: quizedit --help\n";
        return kUsage;
    }
    try {
        if (r.init) {
            ServerSettings settings;
            settings.connection = r.connection;
            PgConnection conn(settings);
            // initSchema runs here with its default role names, and the version it reports is
            // printed.
            out << "Схема результатов на сервере готова (версия " << initSchema(conn) << ")\n";
            return kDone;
        }
        ResultFilter filter;
        filter.from = r.since;
        std::unique_ptr<ResultsReader> reader;
        if (!r.connection.empty()) {
            ServerSettings settings;
            settings.connection = r.connection;
            reader = openServerReader(settings);
        } else {
            // With neither --server nor --local, this PC's own results file is read.
            reader = openLocalReader(r.localFile.empty() ? localResultsPath() : r.localFile);
        }
        const std::vector<Result> list = reader->results(filter);
        writeResultsTable(out, list, r.format);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return kFailed;
    }
    return kDone;
}

}  // namespace results
