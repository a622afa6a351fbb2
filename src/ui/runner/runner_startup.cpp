/*
 * Opens a bank file and builds the runner's main window on it, handing back either the window or
 * an error text in a RunnerStart. startRunner only names test.mdb in the given folder.
 * startRunnerOnBank opens the bank, builds the window and reads the bank into it, and stops with
 * an error at the first step that throws.
 */
#include "runner_startup.h"

#include <QFileInfo>

#include "bank/jet_bank.h"
#include "form1.h"

namespace runner {

RunnerStart startRunner(const QString& workingFolder) { return startRunnerOnBank(workingFolder + "/test.mdb"); }

RunnerStart startRunnerOnBank(const QString& bankPath) {
    RunnerStart start;
    const QString workingFolder = QFileInfo(bankPath).absolutePath();
    std::unique_ptr<bank::DatMod> datMod;
    try {
        datMod = std::make_unique<bank::DatMod>(bank::openBankForRunner(bankPath.toStdString()));
    } catch (const std::exception& e) {
        start.error = QString::fromUtf8(e.what());
        return start;
    }
    // The window's data folder is data/ beside the bank: a bank at /x/test.mdb gives /x/data/.
    auto form = std::make_unique<TForm1>(std::move(datMod), workingFolder + "/data/");
    try {
        // The bank is read before the window appears, so a broken bank stops here.
        form->FormShow();
    } catch (const std::exception& e) {
        start.error = QString("Не удалось прочитать базу вопросов «%1»: %2").arg(bankPath, QString::fromUtf8(e.what()));
        return start;
    }
    start.form = std::move(form);
    return start;
}

}  // namespace runner
