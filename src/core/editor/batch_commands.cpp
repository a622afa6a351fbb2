/*
 * Runs the editor's command-line commands without opening a window: import, add, export, compact
 * and help, after the undo-history and results commands have each had the first chance to claim
 * the arguments. The arguments are parsed into a Request; any usage error ends the run with code 2
 * before a file is touched, and no command at all returns nullopt, so the caller opens the window.
 * Import reads and checks the whole exchange file first, then converts an Access bank in place,
 * writes the contents as one undoable change and compacts the file. An exception thrown by any
 * command becomes a line on err and exit code 1.
 */
#include "editor/batch_commands.h"

#include <filesystem>

#include "bank/jet_convert.h"
#include "bank/schema.h"
#include "editor/formats/exchange_files.h"
#include "editor/maintenance.h"
#include "editor/text_format_reader.h"
#include "editor/text_format_writer.h"
#include "editor/undo/change_names.h"
#include "editor/undo/history.h"
#include "editor/undo/history_commands.h"
#include "results/results_command.h"

namespace editor {
namespace {

// Exit codes for the shell: 0 for success, 1 for a command that failed, 2 for wrong arguments.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Printed by --help and returned by editorUsage.
constexpr const char* kHelp =
    "Использование:\n"
    "  quizedit [БАЗА]                       открыть окно редактора на базе БАЗА (её папка\n"
    "                                        становится рабочей)\n"
    "  quizedit [--bank БАЗА] --import ФАЙЛ [--format text|gift|aiken]\n"
    "                                        заменить темы, вопросы и ответы базы содержимым\n"
    "                                        файла (настройки базы остаются)\n"
    "  quizedit [--bank БАЗА] --add ФАЙЛ [--format text|gift|aiken]\n"
    "                                        добавить темы файла после тем базы (не больше 14 тем)\n"
    "  quizedit [--bank БАЗА] --export ФАЙЛ [--format text|gift]\n"
    "                                        записать темы, вопросы и ответы базы в файл: text —\n"
    "                                        текстовый формат (Windows-1251, строки CR LF), gift —\n"
    "                                        формат GIFT системы Moodle (UTF-8)\n"
    "  quizedit [--bank БАЗА] --compact      сжать файл базы\n"
    "  quizedit [--bank БАЗА] --undo         отменить последнее изменение базы (импорт тоже)\n"
    "  quizedit [--bank БАЗА] --redo         повторить последнее отменённое изменение\n"
    "  quizedit [--bank БАЗА] --history      показать изменения, которые можно отменить\n"
    "                                        (последнее первым), и отменённые\n"
    "  quizedit --results-init СОЕДИНЕНИЕ    создать на сервере PostgreSQL схему результатов\n"
    "                                        (СОЕДИНЕНИЕ — строка соединения libpq или service=ИМЯ)\n"
    "  quizedit --results [--since ГГГГ-ММ-ДД] [--format text|csv] [--server СОЕДИНЕНИЕ]\n"
    "                                        вывести таблицу результатов тестов: с сервера или\n"
    "                                        из файла результатов этого компьютера; csv — UTF-8\n"
    "                                        с меткой порядка байтов, поля через «;»; --local ФАЙЛ —\n"
    "                                        другой файл результатов\n"
    "  quizedit --version                    показать версию программы\n"
    "  quizedit --help                       показать эту справку\n"
    "\n"
    "БАЗА по умолчанию — test.mdb в рабочей папке, формат по умолчанию — text. Импорт\n"
    "и добавление сначала проверяют весь файл:\n"
    "при ошибке он называет строку файла и не меняет базу. Окно без БАЗЫ и без test.mdb\n"
    "в рабочей папке открывает базу прошлого запуска или предлагает открыть или создать базу;\n"
    "в домашней папке (так программу запускает меню) база прошлого запуска открывается\n"
    "раньше, чем test.mdb этой папки.\n";

enum class Command { None, Import, Add, Export, Compact, Help };

struct Request {
    Command command = Command::None;
    std::string file;
    std::string bank;
    std::string format;  // --format; empty: text
    // Holds the first problem found; each setter checks that it is empty, so later problems never
    // overwrite the earliest one.
    std::string usageError;
};

const char* commandName(Command c) {
    switch (c) {
        case Command::Import: return "--import";
        case Command::Add: return "--add";
        case Command::Export: return "--export";
        case Command::Compact: return "--compact";
        case Command::Help: return "--help";
        case Command::None: break;
    }
    return "";
}

ExchangeFormat formatOf(const Request& r) {
    // The optional is dereferenced without a check; this is only sound because checkFormat has
    // already turned an unknown name into a usage error, which stops the run first.
    return r.format.empty() ? ExchangeFormat::Text : *exchangeFormatNamed(r.format);
}

// --format names one of the formats the command reads or writes.
void checkFormat(Request& r) {
    // An empty format means text and is accepted for any command. The Aiken test runs before the
    // unknown-name test, so "--export f --format aiken" gets the export-specific message;
    // "--compact --format gift" is told that the key does not apply.
    if (!r.usageError.empty() || r.format.empty()) return;
    const auto format = exchangeFormatNamed(r.format);
    if (r.command == Command::Export && format == ExchangeFormat::Aiken)
        r.usageError = "Экспорт пишет форматы text и gift, а не «" + r.format + "»";
    else if (!format)
        r.usageError = "Неизвестный формат «" + r.format + "»: text, gift или aiken";
    else if (r.command != Command::Import && r.command != Command::Add && r.command != Command::Export)
        r.usageError = std::string("Ключ --format не относится к команде ") + commandName(r.command);
}

Request parse(const std::vector<std::string>& args) {
    Request r;
    std::vector<std::string> unknown;
    // Repeating the same command ("--compact --compact") is accepted; two different commands
    // record an error, and the last one is still stored, which does not matter because the error
    // stops the run.
    auto setCommand = [&](Command c) {
        if (r.command != Command::None && r.command != c && r.usageError.empty())
            r.usageError = std::string("Укажите одну команду: ") + commandName(r.command) + " и " + commandName(c) +
                           " вместе не выполняются";
        r.command = c;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // "--key value" and "--key=value" both work.
        auto valueOf = [&](const std::string& key, std::string& into) {
            // The separate form consumes the next argument by advancing i. At the end of the list
            // it records an error instead: ["--import"] gives "После --import нужно имя файла".
            if (a == key) {
                if (i + 1 < args.size()) into = args[++i];
                else if (r.usageError.empty()) r.usageError = "После " + key + " нужно имя файла";
                return true;
            }
            if (a.rfind(key + "=", 0) == 0) {
                into = a.substr(key.size() + 1);
                if (into.empty() && r.usageError.empty()) r.usageError = "После " + key + "= нужно имя файла";
                return true;
            }
            return false;
        };
        // The value keys are tested before the commands, so they may come before or after the
        // command.
        if (valueOf("--bank", r.bank)) continue;
        if (valueOf("--format", r.format)) continue;
        if (valueOf("--import", r.file)) setCommand(Command::Import);
        else if (valueOf("--add", r.file)) setCommand(Command::Add);
        else if (valueOf("--export", r.file)) setCommand(Command::Export);
        else if (a == "--compact") setCommand(Command::Compact);
        else if (a == "--help" || a == "-h") setCommand(Command::Help);
        else unknown.push_back(a);
    }
    // Without a command the arguments belong to the window (--bank, Qt's own).
    if (r.command == Command::None) return Request{};
    // Only the first unknown key is named. Because a Request without a command was already
    // returned empty, a stray key or a missing value then causes no error here, and the arguments
    // go on to the window.
    if (!unknown.empty() && r.usageError.empty()) r.usageError = "Неизвестный ключ «" + unknown.front() + "»";
    checkFormat(r);
    // The default bank is resolved against the working folder at parse time.
    if (r.bank.empty()) r.bank = (std::filesystem::current_path() / "test.mdb").string();
    return r;
}

// A genuine Access bank is turned into the native format first, as the window
// does when it opens one; the message names the converted file and the backup.
void convertIfAccess(const std::string& bankPath, std::ostream& out) {
    // The kind is judged by the file's first bytes; any other kind, a missing file included,
    // passes through untouched.
    if (bank::detectFileKind(bankPath) != bank::FileKind::Jet) return;
    // A conversion failure throws before the bank is opened and reaches runBatchCommand's catch,
    // which gives code 1.
    out << bank::convertJetBankInPlace(bankPath).message << "\n";
}

void runImport(const Request& r, std::ostream& out) {
    // The whole file is read and checked before the bank is touched at all.
    const BankModel model = readExchangeFile(r.file, formatOf(r));
    convertIfAccess(r.bank, out);
    const WriteMode mode = r.command == Command::Add ? WriteMode::Add : WriteMode::Replace;
    ImportSummary summary;
    {
        // The inner block destroys the change, the history and then the connection before
        // compactBank works on the file.
        bank::Database db = bank::openBank(r.bank);
        // Recorded in the bank's undo history: quizedit --undo takes it back.
        undo::History history(db);
        if (!history.note().empty()) out << history.note() << "\n";
        undo::UndoableChange change(history, mode == WriteMode::Add ? undo::additionName(r.file)
                                                                    : undo::importName(r.file));
        summary = writeModelToBank(db, model, mode);
        // Reached only when writeModelToBank returned normally.
        change.commit();
    }
    // The change is done from here on: a compaction that fails (no room for its
    // copy) is reported beside it, and the command succeeds, so that nobody runs
    // it again and adds the themes twice.
    std::string compacted = "База сжата.";
    try {
        compactBank(r.bank);
    } catch (const std::exception& e) {
        compacted = std::string(e.what()) + ".";
    }
    const std::string report = describeImport(summary, model);
    // The report's first line finishes the summary sentence; any further lines are printed beneath
    // it, and a one-line report prints nothing more.
    const auto firstLineEnd = report.find('\n');
    out << (mode == WriteMode::Add ? "Добавление" : "Импорт") << " из «" << r.file << "» в базу «" << r.bank
        << "»: " << report.substr(0, firstLineEnd) << ". " << compacted << "\n";
    if (firstLineEnd != std::string::npos) out << report.substr(firstLineEnd + 1) << "\n";
}

bool runExport(const Request& r, std::ostream& out, std::ostream& err) {
    convertIfAccess(r.bank, out);
    bank::Database db = bank::openBank(r.bank);
    ExportSummary summary = exportBankAs(db, r.file, formatOf(r));
    // A bank without themes writes no file and reports failure, which becomes code 1.
    if (!summary.written) {
        err << "В базе «" << r.bank << "» нет ни одной темы: файл «" << r.file << "» не записан.\n";
        return false;
    }
    out << "Экспорт базы «" << r.bank << "» в «" << r.file << "»: тем " << summary.themes << ", вопросов "
        << summary.questions << ".\n";
    return true;
}

void runCompact(const Request& r, std::ostream& out) {
    convertIfAccess(r.bank, out);
    CompactSummary summary = compactBank(r.bank);
    // Sizes are rounded up to whole kilobytes: 1 byte and 1024 bytes both show as 1 KB, 1025 bytes
    // as 2 KB, and 0 bytes as 0 KB.
    out << "База «" << r.bank << "» сжата: было " << (summary.bytesBefore + 1023) / 1024 << " КБ, стало "
        << (summary.bytesAfter + 1023) / 1024 << " КБ.\n";
}

}  // namespace

const char* editorUsage() { return kHelp; }

std::optional<int> runBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Each of these returns a code only when it recognizes its own arguments; otherwise control
    // falls through to the commands here.
    if (auto code = undo::runHistoryCommand(args, out, err)) return *code;
    if (auto code = results::runResultsCommand(args, out, err)) return *code;
    Request r = parse(args);
    if (!r.usageError.empty()) {
        err << "quizedit: " << r.usageError << ".\nСправка: quizedit --help\n";
        return kUsage;
    }
    switch (r.command) {
        // Nothing was asked of this module, so the caller opens the window.
        case Command::None: return std::nullopt;
        // Help touches no bank, so it runs outside the try.
        case Command::Help: out << kHelp; return kDone;
        default: break;
    }
    // Failures of import, export and compaction all end here as code 1; a failed compaction after
    // an import is caught inside runImport and does not reach this handler.
    try {
        switch (r.command) {
            case Command::Import:
            case Command::Add: runImport(r, out); break;
            case Command::Export:
                if (!runExport(r, out, err)) return kFailed;
                break;
            case Command::Compact: runCompact(r, out); break;
            default: break;
        }
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return kFailed;
    }
    return kDone;
}

}  // namespace editor
