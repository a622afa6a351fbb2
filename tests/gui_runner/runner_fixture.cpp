/*
 * Builds a question bank in the fixture's temporary folder, opens it into a data module and gives
 * that module to a new, shown main window. Before the window is made, the progress store is
 * pointed at the fixture's own folder. openPage switches a tab of the page control and pumps
 * events, so the page's handlers have run before a test reads it.
 */
#include "gui_runner/runner_fixture.h"

#include <QApplication>
#include <QTabWidget>
#include <filesystem>

#include "bank/schema.h"
#include "progress_keeper.h"

namespace testing_support {

RunnerWindow::RunnerWindow(const std::vector<ThemeSpec>& themes, const std::vector<std::string>& settings) {
    makeBank(dir.file("test.mdb"), themes, settings);
    std::filesystem::create_directory(dir.path() / "data");
    auto dm = std::make_unique<bank::DatMod>(bank::openBank(dir.file("test.mdb")));
    dm->openChain();
    // Each window starts with a progress store of its own, empty.
    runner::ProgressKeeper::setStoreFolder(QString::fromStdString((dir.path() / "progress").string()));
    form = std::make_unique<runner::TForm1>(std::move(dm), dataFolder());
    form->show();
}

void RunnerWindow::openPage(int index) {
    find<QTabWidget>("cxPageControl1")->setCurrentIndex(index);
    // Activation comes before the event pump, so keyboard focus is in this window when the page's
    // queued events run.
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
}

}  // namespace testing_support
