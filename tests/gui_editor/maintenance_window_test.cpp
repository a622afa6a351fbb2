// The maintenance buttons of the editor's first tool bar offscreen: export, import,
// delete all, compaction, the information records dialog, and the batch commands
// of the real quizedit program.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include "core/bank_snapshot.h"
#include "editor/cp1251.h"
#include "editor/file_io.h"
#include "editor/text_format_writer.h"
#include "dialog_answers.h"
#include "editor_fixture.h"

using testing_support::bankSnapshot;
using testing_support::QuestionSpec;
using testing_support::simpleThemes;
using testing_support::strayFiles;
using testing_support::ThemeSpec;

namespace {

// Values of the Settings records in id order 1 to 6; later checks read id 5 as "01.09.2026" and id
// 6 as "Иконка".
const std::vector<std::string> kSettings = {"Запуск", "Программа", "База", "Описание", "01.09.2026", "Иконка"};

// One theme with two questions, the second carrying "pic.png", and one theme with no questions.
std::vector<ThemeSpec> twoThemes() {
    return {{"Алгебра", {QuestionSpec{"Сколько будет 2+2?", {"3", "4", "5"}, 2, ""},
                         QuestionSpec{"Что на картинке?", {"круг", "квадрат"}, 1, "pic.png"}}},
            {"Пустая тема", {}}};
}

// Runs `act` on the next modal dialog as soon as it is shown.
void onNextModal(std::function<void(QWidget*)> act) {
    // The dialog's exec blocks the click that opens it, so a timer polling every 10 ms runs inside
    // the dialog's own event loop and finds it there.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopping first makes act run once; deleteLater defers freeing the timer until this
            // slot has returned.
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

// Import files are written as cp1251 bytes; only the converted text is kept from the result.
std::string cp1251(const std::string& utf8) { return editor::utf8ToCp1251(utf8).text; }

}  // namespace

// Editor window tests whose banks carry the six settings records and which record every status
// text the window reports.
class MaintenanceWindow : public EditorWindow {
protected:
    void openWithSettings(const std::vector<ThemeSpec>& themes) {
        testing_support::makeBank(bankPath(), themes, kSettings);
        window = std::make_unique<editor::TForm1>();
        // Connected before FormShow, so status texts sent while the bank opens are recorded as
        // well.
        QObject::connect(window.get(), &editor::TForm1::statusTextChanged,
                         [this](const QString& text) { statuses << text; });
        ASSERT_TRUE(window->FormShow(QString::fromStdString(bankPath())));
        window->show();
    }
    void click(const char* button) { find<QToolButton>(button)->click(); }
    // Status panel 0 is wide enough for all of its text.
    void expectWholeStatusShown() {
        // Pending layout must be applied before widths are compared.
        QApplication::processEvents();
        auto* panel = find<QLabel>("SBPanel0");
        EXPECT_GE(panel->width(), panel->sizeHint().width()) << panel->text().toStdString();
        // The panel must be wide enough for its text and lie wholly inside the status bar.
        EXPECT_TRUE(window->statusBar()->rect().contains(panel->geometry()));
    }
};

TEST_F(MaintenanceWindow, ExportWritesTheChosenFileAndCancelWritesNothing) {
    openWithSettings(twoThemes());
    QString filter;
    // An empty path answers the dialog as cancelled, and the filter it was given is captured.
    chooseFile(window.get(), "", &filter);
    click("ToolButton10");
    EXPECT_EQ(filter, "Текстовый документ (*.txt);;GIFT — формат Moodle (*.gift)");
    // Cancelling leaves nothing beside the bank and its data folder.
    EXPECT_EQ(strayFiles(dir.path(), {"test.mdb", "data"}), "");

    chooseFile(window.get(), dir.file("bank"));  // the .txt is added
    click("ToolButton10");
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    {
        bank::Database db = bank::openBank(bankPath());
        // The written file must match byte for byte what buildExportFile gives for the same bank;
        // the connection closes at the end of the block.
        EXPECT_EQ(editor::readWholeFile(dir.file("bank.txt")), editor::buildExportFile(db).bytes);
    }
    EXPECT_TRUE(statuses.contains("Экспорт данных"));
    EXPECT_EQ(window->statusText(), "Экспорт: тем 2, вопросов 2");
    expectWholeStatusShown();
    // The progress bar is back at 0 once the export ends.
    EXPECT_EQ(find<QProgressBar>("ProgBar1")->value(), 0);
}

TEST_F(MaintenanceWindow, ExportSaysWhyNoFileWasWritten) {
    openWithSettings({});
    chooseFile(window.get(), dir.file("empty.txt"));
    click("ToolButton10");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, editor::BoxKind::Information);
    EXPECT_EQ(boxes[0].text, "В базе нет ни одной темы: файл не записан.");

    boxes.clear();
    // The window goes first so the bank is closed before its file is removed and remade.
    window.reset();
    std::filesystem::remove(bankPath());
    openWithSettings({{"Тема", {QuestionSpec{"Смайлик 🙂?", {"да", "нет"}, 1, ""}}}});
    chooseFile(window.get(), dir.file("emoji.txt"));
    click("ToolButton10");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, editor::BoxKind::Warning);
    EXPECT_EQ(boxes[0].caption, "Ошибка");
    // The warning names theme, question, field and the character that could not be written, and no
    // file is left behind.
    EXPECT_TRUE(boxes[0].text.contains("тема 1, вопрос 1: текст вопроса: знака «🙂»")) << boxes[0].text.toStdString();
    EXPECT_EQ(strayFiles(dir.path(), {"test.mdb", "data"}), "");
}

TEST_F(MaintenanceWindow, ImportReplacesTheBankAndRebuildsTheTree) {
    openWithSettings(twoThemes());
    std::ofstream(dir.file("in.txt"), std::ios::binary)
        << cp1251("01.Физика\r\n\r\n01.01.Единица силы?\r\n1\r\n1.Ньютон\r\n2.Джоуль\r\n\r\n"
                  "02.Химия\r\n\r\n03.Биология\r\n\r\n03.01.Клетка?\r\n2\r\n1.Нет\r\n2.Да\r\n\r\n");
    chooseFile(window.get(), dir.file("in.txt"));
    // Presets the answer "Заменить базу" for the import mode box before the import asks.
    clickInMessageBox(window.get(), "ImportModeBox", "Заменить базу");
    click("ToolButton2");
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_EQ(topLabels(), (QStringList{"Тема 1. Физика", "Тема 2. Химия", "Тема 3. Биология"}));
    EXPECT_EQ(childLabels(2), QStringList{"Вопрос 1"});
    EXPECT_TRUE(page().contains("Единица силы?"));
    EXPECT_TRUE(statuses.contains("Импорт данных"));
    EXPECT_TRUE(statuses.contains("Обновление дерева"));
    // What was read, as the export reports what it wrote.
    EXPECT_EQ(window->statusText(), "Импорт: тем 3, вопросов 2, ответов 4");
    expectWholeStatusShown();
    EXPECT_EQ(find<QProgressBar>("ProgBar1")->value(), 0);
    // The settings record with id 5 survives replacing the themes.
    EXPECT_EQ(cell("SELECT SettingValue FROM Settings WHERE id = 5"), "01.09.2026");
    // The stored question count of theme 3 follows the import.
    EXPECT_EQ(cell("SELECT kolvopr FROM Tema WHERE numtema = 3"), "1");
    // Beside the bank only its undo history: the import can be undone.
    EXPECT_EQ(strayFiles(dir.path(), {"test.mdb", "test.mdb.history", "data", "in.txt"}), "");
}

TEST_F(MaintenanceWindow, ImportOfABadFileNamesTheLineAndKeepsTheBank) {
    openWithSettings(twoThemes());
    const std::string before = bankSnapshot(bankPath());
    std::ofstream(dir.file("bad.txt"), std::ios::binary)
        << cp1251("01.Физика\r\n\r\n01.01.Единица силы?\r\nН\r\n1.Ньютон\r\n\r\n");
    chooseFile(window.get(), dir.file("bad.txt"));
    click("ToolButton2");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Ошибка");
    EXPECT_TRUE(boxes[0].text.startsWith("Строка 4: «Н» — номер верного ответа")) << boxes[0].text.toStdString();
    // Both the snapshot and the tree match the bank before the failed import, and the status stays
    // empty.
    EXPECT_EQ(bankSnapshot(bankPath()), before);
    EXPECT_EQ(topLabels(), (QStringList{"Тема 1. Алгебра", "Тема 2. Пустая тема"}));
    EXPECT_EQ(window->statusText(), "");
}

TEST_F(MaintenanceWindow, DeleteAllEmptiesTreeAndPageAndKeepsSettings) {
    openWithSettings(twoThemes());
    click("ToolButton3");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(page(), "");
    EXPECT_EQ(window->statusText(), "Данные удалены");
    // Adding a theme stays possible on the emptied bank.
    EXPECT_TRUE(find<QToolButton>("Buttem1")->isEnabled());
    EXPECT_EQ(cell("SELECT COUNT(*) FROM Voprosi"), "0");
    // Deleting all keeps the settings records: id 6 still holds its value.
    EXPECT_EQ(cell("SELECT SettingValue FROM Settings WHERE id = 6"), "Иконка");
    EXPECT_EQ(strayFiles(dir.path(), {"test.mdb", "test.mdb.history", "data"}), "");  // deleting can be undone
}

TEST_F(MaintenanceWindow, CompactionKeepsTheBankOpenAndTheTree) {
    // Fifty questions per theme, then theme 3 emptied and renamed, leave freed space that
    // compaction removes.
    openWithSettings(simpleThemes(3, 50));
    {
        bank::Database db = bank::openBank(bankPath());
        db.exec("DELETE FROM Otveti WHERE idvopr IN (SELECT id FROM Voprosi WHERE idtest = 3);"
                "DELETE FROM Voprosi WHERE idtest = 3; UPDATE Tema SET tema = 'Третья пустая' WHERE numtema = 3");
    }
    const auto before = std::filesystem::file_size(bankPath());
    click("ToolButton4");
    EXPECT_TRUE(boxes.empty());
    // The file is smaller after compaction, and the status reports the size in KB.
    EXPECT_LT(std::filesystem::file_size(bankPath()), before);
    EXPECT_TRUE(window->statusText().startsWith("База сжата: ")) << window->statusText().toStdString();
    EXPECT_TRUE(window->statusText().endsWith(" КБ")) << window->statusText().toStdString();
    expectWholeStatusShown();
    // The emptied theme 3 is still in the tree, without children.
    EXPECT_EQ(topLabels()[2], "Тема 3. Третья пустая");
    EXPECT_EQ(childLabels(2), QStringList{});
    // Compaction leaves no temporary files beside the bank.
    EXPECT_EQ(strayFiles(dir.path(), {"test.mdb", "data"}), "");
    // The reopened connection feeds the chain as before.
    select(0, 1);
    EXPECT_TRUE(page().contains("Вопрос 2 темы 1"));
}

TEST_F(MaintenanceWindow, InfoRecordsShowInTheirOrderAndSaveTrimmedByPosition) {
    openWithSettings({});
    QStringList labels;
    // Must be set before the click, since the click does not return until the dialog closes.
    onNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Информационные записи базы теста");
        // On screen top to bottom: records 1, 2, 5, 3, 4, 6.
        std::vector<std::pair<int, QString>> byHeight;
        for (const char* name : {"Memo1", "Memo2", "EdDate", "Memo3", "Memo4", "Memo5"}) {
            QWidget* control = dialog->findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr) << name;
            byHeight.emplace_back(control->mapTo(dialog, QPoint(0, 0)).y(), name);
        }
        std::sort(byHeight.begin(), byHeight.end());
        QStringList order;
        for (const auto& [y, name] : byHeight) order << name;
        // Sorting by the top edge in dialog coordinates gives on-screen order; EdDate holds record
        // 5 and Memo3 holds record 3, as the values checked next show.
        EXPECT_EQ(order, (QStringList{"Memo1", "Memo2", "EdDate", "Memo3", "Memo4", "Memo5"}));
        for (auto* label : dialog->findChildren<QLabel*>()) labels << label->text();
        EXPECT_EQ(dialog->findChild<QLineEdit*>("EdDate")->text(), "01.09.2026");
        EXPECT_EQ(dialog->findChild<QPlainTextEdit*>("Memo3")->toPlainText(), "База");

        // Surrounding blanks and the line break are trimmed on saving, leaving "Новый запуск"; the
        // blanks-only date is saved as empty.
        dialog->findChild<QPlainTextEdit*>("Memo1")->setPlainText("  Новый запуск \n");
        dialog->findChild<QLineEdit*>("EdDate")->setText("   ");
        dialog->findChild<QAbstractButton*>("BitBtn1")->click();
    });
    click("ToolButton5");
    EXPECT_TRUE(labels.contains("Дата теста :"));
    EXPECT_TRUE(labels.contains("Описание иконки программы :"));
    EXPECT_EQ(cell("SELECT SettingValue FROM Settings WHERE id = 1"), "Новый запуск");
    EXPECT_EQ(cell("SELECT SettingValue FROM Settings WHERE id = 5"), "");
    // A record left untouched keeps its value.
    EXPECT_EQ(cell("SELECT SettingValue FROM Settings WHERE id = 4"), "Описание");

    // Esc closes without writing.
    onNextModal([](QWidget* dialog) {
        dialog->findChild<QPlainTextEdit*>("Memo2")->setPlainText("Не сохранять");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    click("ToolButton5");
    // After Esc record 2 still holds its old value.
    EXPECT_EQ(cell("SELECT SettingValue FROM Settings WHERE id = 2"), "Программа");
}

TEST_F(MaintenanceWindow, InfoRecordsOfABankWithFewerRows) {
    openWithSettings({});
    {
        bank::Database db = bank::openBank(bankPath());
        // Leaves records 1 to 3 only.
        db.exec("DELETE FROM Settings WHERE id > 3");
    }
    onNextModal([](QWidget* dialog) {
        auto* memo4 = dialog->findChild<QPlainTextEdit*>("Memo4");
        EXPECT_EQ(memo4->toPlainText(), "");
        EXPECT_FALSE(memo4->isEnabled());
        // Controls whose record is missing are disabled, so nothing can be typed into them.
        EXPECT_FALSE(dialog->findChild<QLineEdit*>("EdDate")->isEnabled());
        dialog->findChild<QPlainTextEdit*>("Memo3")->setPlainText("Третья");
        dialog->findChild<QAbstractButton*>("BitBtn1")->click();
    });
    click("ToolButton5");
    // Saving writes only the three existing rows and adds none.
    EXPECT_EQ(cell("SELECT group_concat(SettingValue, '|') FROM (SELECT SettingValue FROM Settings ORDER BY id)"),
              "Запуск|Программа|Третья");

    // No record at all: nothing is shown.
    {
        bank::Database db = bank::openBank(bankPath());
        db.exec("DELETE FROM Settings");
    }
    bool shown = false;
    // Closes any dialog that appears within 200 ms, so the check cannot hang if one does show.
    QTimer::singleShot(200, window.get(), [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    click("ToolButton5");
    EXPECT_FALSE(shown);
    EXPECT_TRUE(boxes.empty());
}

#ifdef QUIZEDIT_BINARY
// The batch commands of the real program, without a display.
TEST_F(MaintenanceWindow, BatchCommandsOfTheProgram) {
    testing_support::makeBank(bankPath(), simpleThemes(2, 3), kSettings);
    QString out, err;
    // Exit code 0, and the summary goes to standard output.
    EXPECT_EQ(runQuizedit({"--export", "bank.txt"}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(out.contains("тем 2, вопросов 6")) << out.toStdString();

    std::ofstream(dir.file("bad.txt"), std::ios::binary) << "01.T\r\n\r\n01.01.Q\r\n1\r\n9.a\r\n\r\n";
    const std::string before = bankSnapshot(bankPath());
    EXPECT_EQ(runQuizedit({"--bank", "test.mdb", "--import", "bad.txt"}, &out, &err), 1);
    EXPECT_TRUE(err.startsWith("Строка 5: «9.a» — номер ответа «9»")) << err.toStdString();
    EXPECT_EQ(out, "");
    // Exit code 1, nothing on standard output and the bank unchanged.
    EXPECT_EQ(bankSnapshot(bankPath()), before);

    EXPECT_EQ(runQuizedit({"--import", "bank.txt"}, &out, &err), 0) << err.toStdString();
    // Importing the bank's own export gives back a bank equal to the snapshot.
    EXPECT_EQ(bankSnapshot(bankPath()), before);
    EXPECT_EQ(runQuizedit({"--compact"}, &out, &err), 0) << err.toStdString();
    // An unknown key ends with exit code 2 and names the key.
    EXPECT_EQ(runQuizedit({"--compact", "--nonsense"}, &out, &err), 2);
    EXPECT_TRUE(err.contains("Неизвестный ключ «--nonsense»")) << err.toStdString();
}
#endif

// A hint under the pointer is a tooltip: panel 0 and the progress bar stay.
TEST_F(MaintenanceWindow, HoverHintsLeaveTheStatusPanels) {
    openWithSettings(twoThemes());
    select(0, 0);
    const QString before = window->statusText();
    ASSERT_FALSE(before.isEmpty());
    for (const char* name : {"ToolButton10", "Buttem1", "Butvop2"}) {
        SCOPED_TRACE(name);
        auto* button = find<QToolButton>(name);
        EXPECT_FALSE(button->toolTip().isEmpty());
        // Sends the event hovering would send, without moving a pointer.
        QStatusTipEvent tip(button->toolTip());  // what hovering sends
        QApplication::sendEvent(button, &tip);
        // The hint is not shown as a status message: panel 0, the progress bar and the status text
        // stay as they were.
        EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
        EXPECT_TRUE(find<QLabel>("SBPanel0")->isVisible());
        EXPECT_TRUE(find<QProgressBar>("ProgBar1")->isVisible());
        EXPECT_EQ(window->statusText(), before);
    }
}

// A bank from elsewhere with line breaks: the export offers to replace them by
// blanks in the bank; declined, the export refuses as before.
TEST_F(MaintenanceWindow, ExportOffersToReplaceLineBreaksOfTheBank) {
    openWithSettings(twoThemes());
    {
        bank::Database db = bank::openBank(bankPath());
        // One question text with CR LF and one theme name with LF: the two texts the question
        // reports.
        db.exec("UPDATE Voprosi SET vopros = 'Первая строка' || char(13) || char(10) || 'вторая' WHERE id = 1;"
                "UPDATE Tema SET tema = 'Алгебра' || char(10) || 'и логика' WHERE numtema = 1");
    }
    QStringList questions;
    select(0, 1);  // the author's place, kept through the replacement
    // Refused first, then accepted, on the same bank.
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        boxes.clear();
        editor::setQuestionHook([&](const QString&, const QString& text) {
            questions << text;
            return replace;
        });
        chooseFile(window.get(), dir.file(replace ? "fixed.txt" : "refused.txt"));
        click("ToolButton10");
        editor::setQuestionHook({});
        // questions is not cleared between rounds: 1 after the refusal, 2 after the acceptance,
        // one question per export.
        ASSERT_EQ(questions.size(), replace ? 2 : 1);
        EXPECT_TRUE(questions.back().contains("В базе 2 текста с переводом строки")) << questions.back().toStdString();
        if (!replace) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "Ошибка");
            // After refusal one error box is shown and no file is written.
            EXPECT_FALSE(std::filesystem::exists(dir.file("refused.txt")));
            continue;
        }
        EXPECT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
        EXPECT_TRUE(std::filesystem::exists(dir.file("fixed.txt")));
        // Each break becomes one blank, CR LF included, in the bank and in the tree label.
        EXPECT_EQ(cell("SELECT vopros FROM Voprosi WHERE id = 1"), "Первая строка вторая");
        EXPECT_EQ(cell("SELECT tema FROM Tema WHERE numtema = 1"), "Алгебра и логика");
        EXPECT_EQ(topLabels()[0], "Тема 1. Алгебра и логика");
        // The current question stays the one selected before the replacement.
        EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0)->child(1));
        // The replacement is a change like any other: it can be undone.
        EXPECT_EQ(find<QAction>("ActionUndo")->text(), "Отменить: замена переводов строки пробелами");
    }
}
