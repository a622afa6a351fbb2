/*
 * Turns quizrun's arguments into RunnerOptions in one pass and holds the Russian help text. The
 * parse never stops early, so flags after a fault are still read, but only the first fault's
 * message is kept.
 */
#include "runner/runner_command_line.h"

#include "app/qt_options.h"

namespace runner {

RunnerOptions parseRunnerCommandLine(const std::vector<std::string>& args) {
    RunnerOptions options;
    auto fail = [&](std::string message) {
        if (options.error.empty()) options.error = std::move(message);
    };
    // A Qt option of n words moves i on by n − 1 here and by one more in the loop header, so its
    // value is never taken for a bank. A lone "-" is not treated as an option and becomes the bank
    // path.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") options.help = true;
        else if (a == "--version") options.version = true;
        else if (a == "--progress") options.progress = true;
        else if (std::size_t n = app::qtOptionLength(args, i)) i += n - 1;
        else if (a.size() > 1 && a[0] == '-') fail("Неизвестный параметр «" + a + "»");
        else if (!options.bankPath.empty()) fail("Укажите одну базу вопросов, а не несколько («" + a + "»)");
        else options.bankPath = a;
    }
    return options;
}

// A string literal, so the pointer stays valid for the program's whole life.
const char* runnerUsage() {
    return "Использование:\n"
           "  quizrun [БАЗА]      открыть базу вопросов БАЗА; её папка становится рабочей\n"
           "                      (изображения — в папке data рядом с базой)\n"
           "  quizrun --progress [БАЗА]\n"
           "                      напечатать прогресс по темам и вероятность сдать экзамен\n"
           "                      (без окна)\n"
           "  quizrun --version   показать версию программы\n"
           "  quizrun --help      показать эту справку\n"
           "\n"
           "Без БАЗЫ программа открывает test.mdb из рабочей папки; если его там нет —\n"
           "базу прошлого запуска, а если нет и её, предлагает выбрать базу или открыть\n"
           "демонстрационную. В домашней папке (так программу запускает меню) база\n"
           "прошлого запуска открывается раньше, чем test.mdb этой папки.\n";
}

}  // namespace runner
