/*
 * Prints the quizrun --progress report without opening a window. It picks the bank as the window
 * does and loads all of it into memory. If a store file exists, it replays the stored answers into
 * a MemoryRecord and reads the plan settings. It then assesses readiness against the remembered
 * exam shape and today's date and prints each report line. The application names must be set
 * before QSettings and storePath() are used, because both find their place from them.
 */
#include "progress_report_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "app/start_bank.h"
#include "app/version.h"
#include "bank/jet_bank.h"
#include "bank/memory_bank.h"
#include "exam_shape_watch.h"
#include "last_bank.h"
#include "progress/bank_progress.h"
#include "progress/memory_record.h"
#include "progress/readiness.h"
#include "progress_keeper.h"
#include "runner_clock.h"

namespace runner {

int printProgressReport(int argc, char** argv, const std::string& bankArgument, std::ostream& out,
                        std::ostream& err) {
    // No window system: only the names that place the settings and the store.
    QCoreApplication app(argc, argv);
    // These names decide which settings file QSettings reads and where AppDataLocation points, and
    // so which progress.sqlite the report finds.
    QCoreApplication::setApplicationName("quizrun");
    QCoreApplication::setOrganizationName("quiz");
    QCoreApplication::setApplicationVersion(app::kVersion);
    QSettings settings;
    const app::StartBank start =
        app::chooseStartBank(bankArgument, QDir::currentPath().toStdString(), lastBank(settings).toStdString(),
                             QDir::homePath().toStdString());
    // Ask means no bank was found without asking, and a console run has no dialog to ask with, so
    // it exits with 1.
    if (start.from == app::StartBank::From::Ask) {
        err << "Не найдена база вопросов: укажите её (quizrun --progress БАЗА) или запустите quizrun в папке с test.mdb.\n";
        return 1;
    }
    try {
        bank::DatMod dm(bank::openBankForRunner(QFileInfo(QString::fromStdString(start.path)).absoluteFilePath().toStdString()));
        bank::InMemoryBank mem;
        bank::loadWholeBank(dm, mem);

        const progress::BankShape shape = progress::BankShape::of(mem);
        // The record starts empty, sized to the bank's questions, and stays so when there is no
        // store file.
        progress::MemoryRecord record(shape.questions());
        progress::PlanSettings plan;
        const QString storePath = ProgressKeeper::storePath();
        // No store yet: nothing answered, and nothing is created by looking.
        if (QFileInfo::exists(storePath)) {
            progress::ProgressStore store(storePath.toStdString());
            const progress::BankProgress bankProgress(mem, &store);
            record = progress::MemoryRecord::replay(bankProgress, store);
            // Plan settings stored for this bank replace the defaults held in `plan`.
            plan = store.planSettings(bankProgress.bank());
        }
        const progress::Readiness readiness =
            progress::assessReadiness(record, shape, plan, rememberedExamShape(settings), runnerToday());
        std::vector<std::string> titles;
        for (int k = 1; k <= mem.loadedThemes; ++k) titles.push_back(mem.ThemeTitle(k));
        for (const std::string& line : progress::progressReportLines(readiness, titles)) out << line << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "Не удалось прочитать базу вопросов «" << start.path << "» или прогресс: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace runner
