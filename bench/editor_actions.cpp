// quizedit's actions for BM_Action, on its own copy of the 14 × 10,000 bank
// (the author's saves never reach the bank the runner's actions read): open the
// bank, select a 10,000-question theme, save a question, undo that save, find a word.
#ifdef QUIZ_BENCH_GUI
#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "action.h"
#include "big_bank.h"
#include "editor/form1.h"  // the runner has a form1.h of its own
#include "runner_window.h"

namespace {

// The editor's own copy of the huge bank, made fresh on the first call in each process, so saves
// here never change the bank in hugeBankFolder().
const std::filesystem::path& editorBank() {
    static const std::filesystem::path bank = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quiz-bench-huge-bank-editor";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        // Calling hugeBankFolder() writes the huge bank first if no stamped copy exists.
        std::filesystem::copy_file(hugeBankFolder() / "test.mdb", dir / "test.mdb");
        return dir / "test.mdb";
    }();
    return bank;
}

std::unique_ptr<editor::TForm1> openedWindow() {
    auto w = std::make_unique<editor::TForm1>();
    // The picture folder is passed with a trailing slash, pointing at the copy's empty data
    // folder.
    w->setPictureFolder(QString::fromStdString((editorBank().parent_path() / "data").string() + "/"));
    w->FormShow(QString::fromStdString(editorBank().string()));
    w->show();
    return w;
}

// The window of the actions after the first: opened once and kept.
editor::TForm1& editorWindow() {
    // Opened on first use, then released from its unique_ptr so the window lives for the rest of
    // the process.
    static editor::TForm1* w = [] {
        auto opened = openedWindow();
        settle();
        return opened.release();
    }();
    return *w;
}

QTreeWidget* tree() { return editorWindow().findChild<QTreeWidget*>("TreeDb"); }

// Theme and question are zero-based child indices of the tree, and a negative question selects the
// theme node itself. For example, select(6, 499) selects question 500 of theme 7.
void select(int theme, int question) {
    QTreeWidgetItem* node = tree()->topLevelItem(theme);
    tree()->setCurrentItem(question < 0 ? node : node->child(question));
    settle();
}

QAction* action(const char* name) { return editorWindow().findChild<QAction*>(name); }

// Question 500 of theme 7 opened on the edit page with a changed text.
void changedQuestion(int run) {
    select(6, 499);
    editorWindow().Butvop2Click();
    editorWindow().findChild<QPlainTextEdit*>("MemVopr")->setPlainText(
        QString("Изменённый вопрос, правка %1: какие меры защиты обязательны?").arg(run));
    settle();
}

}  // namespace

std::map<std::string, Action> editorActions() {
    // The window whose painting ends the timed step for the actions that pass it.
    const auto shown = []() -> const QWidget* { return &editorWindow(); };
    std::map<std::string, Action> all;
    // A window of its own each run, the previous one closed first (not timed).
    static std::unique_ptr<editor::TForm1> opening;
    all["editor_open_bank"] = {[](int) {
                                   opening.reset();
                                   settle();
                               },
                               [](int) { opening = openedWindow(); },
                               true};
    // Even runs go from theme 3 to theme 2, and odd runs from theme 4 to theme 5, so every timed
    // step is a real change of selection to a theme node.
    all["editor_select_theme_10000"] = {[](int run) { select(run % 2 ? 3 : 2, 0); },
                                        [](int run) { tree()->setCurrentItem(tree()->topLevelItem(run % 2 ? 4 : 1)); },
                                        false, shown};
    all["editor_save_question"] = {[](int run) {
                                       // Closes any window still left by editor_open_bank before
                                       // the edits, so it cannot affect the paints of the shared
                                       // window.
                                       opening.reset();
                                       changedQuestion(run);
                                   },
                                   [](int) { editorWindow().findChild<QAbstractButton*>("BitBtn4")->click(); },
                                   false, shown};
    all["editor_undo_save"] = {[](int run) {
                                   // The run number is offset by 100, so these texts differ from
                                   // the ones editor_save_question writes and each save here
                                   // changes the question.
                                   changedQuestion(100 + run);
                                   editorWindow().findChild<QAbstractButton*>("BitBtn4")->click();
                               },
                               [](int) { action("ActionUndo")->trigger(); },
                               false, shown};
    // Even and odd runs search for different words, so consecutive runs never search the same text
    // twice in a row.
    all["editor_find_word"] = {[](int run) {
                                   action("ActionFind")->trigger();
                                   editorWindow().findChild<QLineEdit*>("FindField")->setText(
                                       run % 2 ? "вопрос 777 темы" : "вопрос 4242 темы");
                                   settle();
                               },
                               [](int) {
                                   auto* field = editorWindow().findChild<QLineEdit*>("FindField");
                                   // Return is pressed and released by events sent straight to the
                                   // find field, as keyClick does for the runner.
                                   QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                                   QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                                   QApplication::sendEvent(field, &press);
                                   QApplication::sendEvent(field, &release);
                               },
                               false, shown};
    return all;
}
#endif
