/*
 * Handles quizedit's --undo, --redo and --history batch commands: parse turns the arguments into a
 * Request, then runHistoryCommand opens the bank, builds a History on it, prints its note, and
 * undoes, redoes or lists. Arguments without any of the three commands return nullopt untouched,
 * so other handlers can take them. Usage errors end with code 2 before the bank is opened; an
 * exception from opening the bank or from History ends with 1 and its message.
 */
#include "editor/undo/history_commands.h"

#include <filesystem>

#include "bank/schema.h"
#include "editor/undo/history.h"

namespace editor::undo {

namespace {

enum class Command { None, Undo, Redo, List };

struct Request {
    Command command = Command::None;
    std::string bank;
    std::string usageError;
};

Request parse(const std::vector<std::string>& args) {
    Request r;
    std::vector<std::string> others;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        Command c = a == "--undo" ? Command::Undo : a == "--redo" ? Command::Redo : a == "--history" ? Command::List
                                                                                                     : Command::None;
        if (c != Command::None) {
            // Repeating the same command is accepted; two different ones set the error, and the
            // last one seen still becomes the command.
            if (r.command != Command::None && r.command != c) r.usageError = "Укажите одну команду";
            r.command = c;
        } else if (a == "--bank" && i + 1 < args.size()) {
            r.bank = args[++i];
        } else if (a.rfind("--bank=", 0) == 0) {
            // 7 is the length of "--bank="; a bare "--bank=" leaves bank empty, so the default
            // path below is used.
            r.bank = a.substr(7);
        } else {
            others.push_back(a);
        }
    }
    // Without a command the stray arguments are not judged, since they belong to other commands.
    if (r.command == Command::None) return r;
    // Only the first stray argument is named, and a command conflict found earlier keeps its own
    // message.
    if (!others.empty() && r.usageError.empty())
        r.usageError = "Ключ «" + others.front() + "» не относится к командам --undo, --redo и --history";
    if (r.bank.empty()) r.bank = (std::filesystem::current_path() / "test.mdb").string();
    return r;
}

void list(History& history, std::ostream& out) {
    if (history.foreign()) {
        // Listing writes nothing: the history stays for the bank it belongs to.
        out << "История изменений не относится к нынешнему содержимому базы, отменить её изменения нельзя.\n"
            << "Изменения в ней (последнее первым):\n";
        const auto kept = history.foreignChanges();
        for (std::size_t k = 0; k < kept.size(); ++k) out << "  " << k + 1 << ". " << kept[k] << "\n";
        return;
    }
    const auto undoable = history.undoable();
    const auto redoable = history.redoable();
    // Each list is numbered from 1 on its own, so the first redo is "1." as well.
    if (undoable.empty()) out << "Отменить нечего.\n";
    else out << "Можно отменить (последнее первым):\n";
    for (std::size_t k = 0; k < undoable.size(); ++k) out << "  " << k + 1 << ". " << undoable[k] << "\n";
    if (!redoable.empty()) out << "Можно повторить:\n";
    for (std::size_t k = 0; k < redoable.size(); ++k) out << "  " << k + 1 << ". " << redoable[k] << "\n";
}

}  // namespace

std::optional<int> runHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Request r = parse(args);
    if (r.command == Command::None) return std::nullopt;
    if (!r.usageError.empty()) {
        err << "quizedit: " << r.usageError << ".\nСправка: quizedit --help\n";
        return 2;
    }
    try {
        bank::Database db = bank::openBank(r.bank);
        History history(db);
        // The note goes to err before the command runs and does not change the exit code.
        if (!history.note().empty()) err << history.note() << "\n";
        switch (r.command) {
            // Done first, said afterwards: a refusal prints nothing here.
            case Command::Undo: {
                const std::string what = history.undo();
                out << "Отменено: " << what << ".\n";
                break;
            }
            case Command::Redo: {
                const std::string what = history.redo();
                out << "Повторено: " << what << ".\n";
                break;
            }
            // Only List can reach here, since None returned earlier.
            default: list(history, out); break;
        }
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace editor::undo
