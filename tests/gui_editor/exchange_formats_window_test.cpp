// GIFT, Aiken and adding a file's themes: the window's import and export dialogs,
// and the batch commands of the real quizedit program.
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <fstream>

#include "core/bank_snapshot.h"
#include "dialog_answers.h"
#include "editor/file_io.h"
#include "editor/formats/exchange_files.h"
#include "editor_fixture.h"

using testing_support::bankSnapshot;
using testing_support::simpleThemes;

namespace {

// Two questions of one category and one the bank cannot hold (true/false, line 5).
constexpr const char* kGift =
    "$CATEGORY: $course$/top/Оптика\n\n::a::Цвет неба?{=синий ~зелёный}\n\n::b::Свет — волна.{TRUE}\n\n"
    "::c::[html]<p>Линза<img src=\"@@PLUGINFILE@@/pic.png\"></p>{~вогнутая =выпуклая}\n";

// One question with two options, and ANSWER names the second, B.
constexpr const char* kAiken = "Сколько будет 2+2?\nA. 3\nB. 4\nANSWER: B\n";

// A temporary stream in binary mode writes the bytes as given, with no line-ending translation.
void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

// Each test starts on a bank of two themes with one question each, and with the GIFT and Aiken
// source files in the working folder.
class ExchangeWindow : public EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        open(simpleThemes(2, 1));
        write(dir.file("optics.gift"), kGift);
        write(dir.file("list.txt"), kAiken);
    }
    // Imports path, answering the dialogs: the file's filter and the mode box's button.
    void importFile(const std::string& path, const QString& modeButton, const QString& filter = {}) {
        // Both pollers are set before the click, because the click does not return until its
        // dialogs end. Both belong to the window, so neither outlives the test.
        chooseFile(window.get(), path, &filters, filter);
        clickInMessageBox(window.get(), "ImportModeBox", modeButton, &modeText);
        window->findChild<QToolButton*>("ToolButton2")->click();
    }
    QString filters, modeText;
};

TEST_F(ExchangeWindow, ImportOffersTheThreeFormatsThenReplacesOrAddsThemes) {
    importFile(dir.file("optics.gift"), "Добавить темы");
    EXPECT_EQ(filters.toStdString(),
              "Текстовый документ (*.txt);;GIFT — формат Moodle (*.gift);;Aiken — список вопросов с ANSWER (*.txt)");
    EXPECT_TRUE(modeText.contains("«optics.gift»")) << modeText.toStdString();
    // The question says what a replace takes away and that it can be taken back.
    EXPECT_TRUE(modeText.contains("В файле 1 тема, 2 вопроса, 4 ответа. 1 вопрос будет пропущен")) << modeText.toStdString();
    // Replacing would remove the bank's 2 themes and 2 questions. Adding the file's one theme
    // would make 3 themes.
    EXPECT_TRUE(modeText.contains("удалить из базы 2 темы и 2 вопроса с их ответами")) << modeText.toStdString();
    EXPECT_TRUE(modeText.contains("(в базе станет 3 темы)")) << modeText.toStdString();
    EXPECT_TRUE(modeText.contains("«Отменить»")) << modeText.toStdString();
    EXPECT_EQ(topLabels(), (QStringList{"Тема 1. Тема 1", "Тема 2. Тема 2", "Тема 3. Оптика"}));
    EXPECT_EQ(childLabels(2), (QStringList{"Вопрос 1", "Вопрос 2"}));
    EXPECT_EQ(window->statusText(), "Добавлено: тем 1, вопросов 2, ответов 4");
    // The picture's @@PLUGINFILE@@ path is stored as the bare file name.
    EXPECT_EQ(cell("SELECT img FROM Voprosi WHERE vopros = 'Линза'"), "pic.png");
    // The skipped question is named with its line.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(),
              "Из файла прочитано: тем 1, вопросов 2, ответов 4\nПропущено вопросов: 1\nСтрока 5: вопрос «верно/неверно»");

    boxes.clear();
    // Replacing with an Aiken file leaves one theme, named after the file without its suffix.
    importFile(dir.file("list.txt"), "Заменить базу", "Aiken — список вопросов с ANSWER (*.txt)");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(topLabels(), QStringList{"Тема 1. list"});
    EXPECT_EQ(window->statusText(), "Импорт: тем 1, вопросов 1, ответов 2");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM Tema"), "1");
}

TEST_F(ExchangeWindow, CancelOrEscapeInTheModeBoxAndABadFileLeaveTheBank) {
    const std::string before = bankSnapshot(bankPath());
    // The mode box is cancelled, so the bank must match the snapshot taken before the import.
    importFile(dir.file("optics.gift"), "Отмена");
    EXPECT_EQ(bankSnapshot(bankPath()), before);

    // The keyboard: Esc cancels, Enter takes the default "Добавить темы".
    chooseFile(window.get(), dir.file("optics.gift"));
    onMessageBox(window.get(), "ImportModeBox", [](QMessageBox* box) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape sent to the box cancels it, just as the Отмена button does.
        QApplication::sendEvent(box, &esc);
    });
    window->findChild<QToolButton*>("ToolButton2")->click();
    EXPECT_EQ(bankSnapshot(bankPath()), before);
    chooseFile(window.get(), dir.file("optics.gift"));
    onMessageBox(window.get(), "ImportModeBox", [](QMessageBox* box) {
        // Return takes the box's default button, which adds the themes.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
    });
    window->findChild<QToolButton*>("ToolButton2")->click();
    EXPECT_EQ(topLabels().size(), 3);

    // A bad file is refused before the question is asked.
    const std::string added = bankSnapshot(bankPath());
    boxes.clear();
    write(dir.file("bad.gift"), "Q1{~a =b}\n\nQ2{~a =b\n");
    chooseFile(window.get(), dir.file("bad.gift"));
    // No mode-box poller is set: the parse error is shown before that box would open.
    window->findChild<QToolButton*>("ToolButton2")->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Строка 3: «Q2{~a =b» — блок ответов")) << boxes[0].text.toStdString();
    EXPECT_EQ(bankSnapshot(bankPath()), added);
}

// A GIFT or Aiken file chosen under the default type is read as what it is, once
// the author agrees; declined, nothing is written.
TEST_F(ExchangeWindow, AnAikenOrGiftFileChosenAsTheLineFormatIsOfferedAsWhatItIs) {
    const std::string before = bankSnapshot(bankPath());
    // The question hook answers no, so the file is not read as Aiken and nothing is written.
    answerYes = false;
    chooseFile(window.get(), dir.file("list.txt"));
    window->findChild<QToolButton*>("ToolButton2")->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].text.contains("в формате Aiken: В файле 1 тема, 1 вопрос, 2 ответа.")) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.endsWith("Прочитать его как Aiken?")) << asked[0].text.toStdString();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(bankSnapshot(bankPath()), before);

    answerYes = true;
    write(dir.file("optics.txt"), kGift);
    // GIFT contents under a .txt name and the default filter: one question is asked, answered yes,
    // then the mode box follows.
    importFile(dir.file("optics.txt"), "Добавить темы");
    EXPECT_TRUE(asked.back().text.contains("в формате GIFT (Moodle)")) << asked.back().text.toStdString();
    EXPECT_EQ(topLabels().back(), "Тема 3. Оптика");
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(2));  // the tree shows what came
}

// The bank would pass 14 themes: "Добавить темы" is not offered, and says why.
TEST_F(ExchangeWindow, AddingPastFourteenThemesIsDisabledWithTheReason) {
    // The window is destroyed before its bank file is removed and made again with 13 themes.
    window.reset();
    std::filesystem::remove(bankPath());
    open(simpleThemes(13, 1));
    // Two categories give two themes: 13 + 2 = 15, more than the 14 allowed.
    write(dir.file("two.gift"), "$CATEGORY: А\n\nQ1{=a ~b}\n\n$CATEGORY: Б\n\nQ2{=a ~b}\n");
    bool enabled = true, defaultIsCancel = false;
    QString tip;
    chooseFile(window.get(), dir.file("two.gift"));
    onMessageBox(window.get(), "ImportModeBox", [&](QMessageBox* box) {
        for (auto* button : box->buttons()) {
            if (button->text().remove('&') == "Добавить темы") {
                enabled = button->isEnabled();
                tip = button->toolTip();
            }
        }
        defaultIsCancel = box->defaultButton() && box->defaultButton()->text() == "Отмена";
        // With Добавить темы disabled, the default is Отмена, so Return cancels.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
    }, &modeText);
    window->findChild<QToolButton*>("ToolButton2")->click();
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(defaultIsCancel);
    EXPECT_EQ(tip, "Добавить темы файла нельзя: вместе с темами базы их будет 15, а в базе может быть не больше 14 тем.");
    EXPECT_TRUE(modeText.contains(tip)) << modeText.toStdString();
    EXPECT_EQ(topLabels().size(), 13);  // Enter cancelled
}

TEST_F(ExchangeWindow, ExportOffersTheLineFormatAndGift) {
    // The file is named "out" with no suffix; under the GIFT filter it is written as out.gift.
    chooseFile(window.get(), dir.file("out"), &filters, "GIFT — формат Moodle (*.gift)");
    window->findChild<QToolButton*>("ToolButton10")->click();
    EXPECT_EQ(filters.toStdString(), "Текстовый документ (*.txt);;GIFT — формат Moodle (*.gift)");
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    const std::string gift = editor::readWholeFile(dir.file("out.gift"));
    // rfind from position 0 checks that the file starts with this text.
    EXPECT_EQ(gift.rfind("$CATEGORY: $course$/top/Тема 1\n\n::1.1::Вопрос 1 темы 1 {\n~Ответ 1\n=Ответ 2\n", 0), 0u)
        << gift;
    EXPECT_EQ(window->statusText(), "Экспорт: тем 2, вопросов 2");
}

#ifdef QUIZEDIT_BINARY
// The batch commands with --format and --add, as scripts run them.
TEST_F(ExchangeWindow, BatchCommandsOfTheProgram) {
    // The window is destroyed, so only the program works on the bank file.
    window.reset();
    QString out, err;
    // Exit code 0 on success. The skipped true/false question is reported on the output with its
    // line.
    EXPECT_EQ(runQuizedit({"--add", "optics.gift", "--format", "gift"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out.toStdString(), "Добавление из «optics.gift» в базу «" + bankPath() +
                                     "»: тем 1, вопросов 2, ответов 4. База сжата.\nПропущено вопросов: 1\n"
                                     "Строка 5: вопрос «верно/неверно»\n");
    EXPECT_EQ(cell("SELECT tema FROM Tema WHERE numtema = 3"), "Оптика");

    EXPECT_EQ(runQuizedit({"--export", "all.gift", "--format=gift"}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(out.contains("тем 3, вопросов 4")) << out.toStdString();

    const std::string before = bankSnapshot(bankPath());
    write(dir.file("bad.txt"), "Q\nA. a\nB. b\nANSWER: A\nC. c\n");
    // A bad file gives exit code 1, with the error on err, nothing on out and the bank unchanged.
    EXPECT_EQ(runQuizedit({"--import", "bad.txt", "--format", "aiken"}, &out, &err), 1);
    EXPECT_TRUE(err.startsWith("Строка 5: «C. c» — вариант ответа после строки ANSWER")) << err.toStdString();
    EXPECT_EQ(out, "");
    EXPECT_EQ(bankSnapshot(bankPath()), before);

    // Exit code 2 for an Aiken export and for an unknown format name.
    EXPECT_EQ(runQuizedit({"--export", "x.txt", "--format", "aiken"}, &out, &err), 2);
    EXPECT_TRUE(err.contains("Экспорт пишет форматы text и gift")) << err.toStdString();
    EXPECT_EQ(runQuizedit({"--import", "x.txt", "--format", "csv"}, &out, &err), 2);
    EXPECT_TRUE(err.contains("Неизвестный формат «csv»")) << err.toStdString();

    // Twelve more themes would make 15: refused, nothing changed.
    std::string twelve;
    // Twelve categories of one question each. With the bank's 3 themes that would make 15.
    for (int k = 1; k <= 12; ++k) twelve += "$CATEGORY: T" + std::to_string(k) + "\n\nQ{~a =b}\n\n";
    write(dir.file("twelve.gift"), twelve);
    EXPECT_EQ(runQuizedit({"--add", "twelve.gift", "--format", "gift"}, &out, &err), 1);
    EXPECT_TRUE(err.contains("больше 14")) << err.toStdString();
    EXPECT_EQ(bankSnapshot(bankPath()), before);

    // Importing the exported file replaces the bank with its 3 themes and 4 questions.
    EXPECT_EQ(runQuizedit({"--import", "all.gift", "--format", "gift"}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(out.contains("тем 3, вопросов 4, ответов 10. База сжата.")) << out.toStdString();
}
#endif

// A long import keeps its window showing how far it is: the progress bar is
// painted again at every theme written, its value growing, and the status
// panel says what runs.
TEST_F(ExchangeWindow, ALongImportPaintsItsProgressAsItGoes) {
    const std::string source = dir.file("source.mdb");
    // Six themes of 400 questions each, written out as a text file in the format used for import.
    testing_support::makeBank(source, simpleThemes(6, 400));
    {
        bank::Database db = bank::openBank(source);
        // The block closes the source bank before the import starts.
        editor::exportBankAs(db, dir.file("many.txt"), editor::ExchangeFormat::Text, {});
    }
    auto* bar = window->findChild<QProgressBar*>("ProgBar1");
    auto* status = window->findChild<QLabel*>("SBPanel0");
    ASSERT_TRUE(bar && status);
    // The filter records the bar's value and the panel's text at each paint. It returns false so
    // the painting still happens.
    struct PaintWatch : QObject {
        QProgressBar* bar;
        QLabel* status;
        std::vector<int> barValues;
        QStringList statusTexts;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && watched == bar) barValues.push_back(bar->value());
            if (event->type() == QEvent::Paint && watched == status) statusTexts << status->text();
            return false;
        }
    } watch;
    watch.bar = bar;
    watch.status = status;
    bar->installEventFilter(&watch);
    status->installEventFilter(&watch);

    importFile(dir.file("many.txt"), "Заменить базу", "Текстовый документ (*.txt)");
    // The filters are removed before watch goes out of scope at the end of the test.
    bar->removeEventFilter(&watch);
    status->removeEventFilter(&watch);

    EXPECT_EQ(childLabels(5).size(), 400);  // the import was done
    // Painted with each theme's step: 1, 2, … 6, in order (the compaction that
    // follows shows steps of its own after them).
    std::vector<int> steps;
    // Zeros and repeated values are dropped, so 0, 1, 1, 2 gives 1, 2.
    for (int v : watch.barValues)
        if (v > 0 && (steps.empty() || v != steps.back())) steps.push_back(v);
    ASSERT_GE(steps.size(), 6u);
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(watch.statusTexts.contains("Импорт данных")) << watch.statusTexts.join(" | ").toStdString();
    // After the import the bar is back at 0.
    EXPECT_EQ(bar->value(), 0);  // at rest again
}
