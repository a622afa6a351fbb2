// The editor's main window offscreen: tree, selection, tool buttons, status texts,
// the edit page and its message boxes, themes, and opening another bank.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "common/elided_label.h"
#include "editor_fixture.h"

using testing_support::QuestionSpec;
using testing_support::ThemeSpec;

namespace {

// Three themes built to cover what the tests check: theme 1's second question names pic.png, which
// SetUp writes into data/, and its third names nofile.png, which is never written; theme 2 is
// empty; theme 3 has two questions. The number in each QuestionSpec is the correct answer's
// 1-based position, so the second question opens with RB3 checked.
std::vector<ThemeSpec> sampleThemes() {
    return {
        {"Алгебра",
         {QuestionSpec{"Сколько будет 2+2?", {"3", "4", "5"}, 2, ""},
          QuestionSpec{"Что на картинке?", {"круг", "квадрат", "квадрат красный", "ничего"}, 3, "pic.png"},
          QuestionSpec{"Где картинка?", {"да", "нет"}, 1, "nofile.png"}}},
        {"Пустая тема", {}},
        {"Геометрия",
         {QuestionSpec{"Сумма углов треугольника?", {"180", "360"}, 1, ""},
          QuestionSpec{"Число сторон квадрата?", {"3", "4"}, 2, ""}}},
    };
}

// Runs `act` on the next modal dialog as soon as it is shown, and closes the
// dialog if `act` left it open (a failed check must not leave the test waiting).
void onNextModal(std::function<void(QWidget*)> act) {
    // The timer has no parent and deletes itself once it has seen a modal widget. It polls every
    // 10 ms because the click that opens the dialog does not return until the dialog closes, and
    // timer events still run inside the dialog's own event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // Any modal widget is taken, a message box as well as a dialog. The timer stops before act
    // runs, so a second modal that act opens is not handled by this poller.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        timer->stop();
        timer->deleteLater();
        // The QPointer becomes null if act destroyed the widget, so the check after act never
        // touches a deleted object.
        QPointer<QWidget> guard(modal);
        act(modal);
        // Rejecting ends a QDialog's exec() so the command under test returns and the test goes
        // on. Widgets that are not dialogs are closed instead.
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the dialog was left open: " << guard->windowTitle().toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(guard.data())) dialog->reject();
            else guard->close();
        }
    });
    timer->start();
}

// The named tool button must exist: the result of findChild is used without a null check.
bool enabled(editor::TForm1& w, const char* name) { return w.findChild<QToolButton*>(name)->isEnabled(); }

}  // namespace

TEST_F(EditorWindow, RebuildShowsThemesAndQuestionsAndSelectsTheFirstQuestion) {
    open(sampleThemes());
    EXPECT_EQ(window->windowTitle(), "Редактор тестов — test.mdb");  // the caption names the bank
    // After FormShow and show, the window has this fixed size of 964 by 629.
    EXPECT_EQ(window->size(), QSize(964, 629));
    EXPECT_EQ(topLabels(), (QStringList{"Тема 1. Алгебра", "Тема 2. Пустая тема", "Тема 3. Геометрия"}));
    EXPECT_EQ(childLabels(0), (QStringList{"Вопрос 1", "Вопрос 2", "Вопрос 3"}));
    EXPECT_EQ(childLabels(1), QStringList{});
    // Theme 1 is expanded and its first question is current, so the status bar names theme 1,
    // question 1.
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0)->child(0));
    EXPECT_EQ(window->statusText(), "Тема : 1  Вопрос : 1");
    EXPECT_TRUE(page().startsWith("<center><h3>Вопрос № 1</h3></center>"));
    EXPECT_TRUE(page().contains("Сколько будет 2+2?"));
    // Tab 1 is the edit page. It stays hidden until a question is added or edited.
    EXPECT_FALSE(window->findChild<QTabWidget*>("PageControl1")->isTabVisible(1));
    // kolvopr was recounted into the bank
    EXPECT_EQ(cell("SELECT kolvopr FROM Tema WHERE numtema = 1"), "3");
    // In tree order theme 1 and its three questions are nodes 0 to 3, the empty theme 2 is node 4
    // and theme 3 is node 5. Node 6 is therefore theme 3's first question, named "3_1".
    EXPECT_EQ(window->nodeMap()[6].name, "3_1");
}

TEST_F(EditorWindow, ToolButtonsAndStatusFollowTheSelection) {
    open(sampleThemes());
    // A question is current after open, so the theme buttons are off and the question buttons are
    // on.
    for (const char* b : {"Buttem1", "Buttem2", "Buttem3"}) EXPECT_FALSE(enabled(*window, b)) << b;
    for (const char* b : {"Butvop1", "Butvop2", "Butvop3"}) EXPECT_TRUE(enabled(*window, b)) << b;

    // Cleared so that only the texts sent by this one selection are compared, in the order they
    // came.
    statuses.clear();
    select(0);
    // With a theme current, the three theme buttons and Butvop1 (add question) are on. Butvop2 and
    // Butvop3 (edit and delete) need a question node.
    for (const char* b : {"Buttem1", "Buttem2", "Buttem3", "Butvop1"}) EXPECT_TRUE(enabled(*window, b)) << b;
    for (const char* b : {"Butvop2", "Butvop3"}) EXPECT_FALSE(enabled(*window, b)) << b;
    EXPECT_EQ(statuses, (QStringList{"Вопросы темы 1", "Вопросов : 3"}));
    // The theme page: heading, then the three questions in order.
    const QString html = page();
    EXPECT_TRUE(html.startsWith("<center><big><h3>Тема № 1. Алгебра</h3></big>"));
    // One heading for each of theme 1's three questions.
    EXPECT_EQ(html.count("<h3>Вопрос № "), 3);
    EXPECT_LT(html.indexOf("Сколько будет 2+2?"), html.indexOf("Что на картинке?"));
    EXPECT_LT(html.indexOf("Что на картинке?"), html.indexOf("Где картинка?"));
    // A plain selection leaves ProgBar1 at rest at 0.
    EXPECT_EQ(window->findChild<QProgressBar*>("ProgBar1")->value(), 0);

    select(2, 1);
    EXPECT_EQ(window->statusText(), "Тема : 3  Вопрос : 2");
    EXPECT_TRUE(page().contains("Число сторон квадрата?"));
    select(1);
    // An empty theme shows only its question count, and its page is the heading with no question
    // blocks.
    EXPECT_EQ(window->statusText(), "Вопросов : 0");
    EXPECT_EQ(page(), "<center><big><h3>Тема № 2. Пустая тема</h3></big>");
}

TEST_F(EditorWindow, ContextMenuFollowsTheNodeUnderTheMouse) {
    open(sampleThemes());
    auto* themeMenu = find<QMenu>("PopupMenu1");
    auto* questionMenu = find<QMenu>("PopupMenu2");
    QTreeWidgetItem* theme = tree()->topLevelItem(2);
    // The signal is emitted directly, as a right click would send it, with a point inside theme
    // 3's row. The handler makes that node current and pops up the theme menu.
    emit tree()->customContextMenuRequested(tree()->visualItemRect(theme).center());
    EXPECT_EQ(tree()->currentItem(), theme);
    EXPECT_TRUE(themeMenu->isVisible());
    EXPECT_FALSE(questionMenu->isVisible());
    // No click closes the popup in the test, so it is hidden by hand before its actions are read.
    themeMenu->hide();
    QStringList items;
    // Separators are skipped so that only the four command texts are compared.
    for (QAction* a : themeMenu->actions())
        if (!a->isSeparator()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Добавить тему", "Редактировать тему", "Удалить тему", "Добавить вопрос"}));

    QTreeWidgetItem* question = tree()->topLevelItem(0)->child(1);
    emit tree()->customContextMenuRequested(tree()->visualItemRect(question).center());
    EXPECT_EQ(tree()->currentItem(), question);
    EXPECT_TRUE(questionMenu->isVisible());
    // The question hook answers yes, so the deletion goes ahead with no dialog to wait for.
    questionMenu->actions().at(2)->trigger();  // "Удалить вопрос"
    questionMenu->hide();
    EXPECT_EQ(childLabels(0).size(), 2);
    // The old question 3 moves up to idvopr 2, so the numbers in the bank stay without gaps.
    EXPECT_EQ(cell("SELECT vopros FROM Voprosi WHERE idtest = 1 AND idvopr = 2"), "Где картинка?");
}

TEST_F(EditorWindow, FirstThemeWithoutQuestionsIsSelectedItself) {
    open({{"Пустая", {}}, {"Вторая", {QuestionSpec{"В?", {"a", "b"}, 1, ""}}}});
    // Theme 1 has no question to select, so the theme node itself becomes current.
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));
    EXPECT_EQ(window->statusText(), "Вопросов : 0");
}

TEST_F(EditorWindow, EmptyBankHasAnEmptyTreeAndOnlyAddTheme) {
    open({});
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(page(), "");
    // With no node at all, only Buttem1 (add theme) is on and the page is empty.
    EXPECT_TRUE(enabled(*window, "Buttem1"));
    for (const char* b : {"Buttem2", "Buttem3", "Butvop1", "Butvop2", "Butvop3"}) EXPECT_FALSE(enabled(*window, b)) << b;
}

TEST_F(EditorWindow, AddQuestionThroughTheEditPage) {
    open(sampleThemes());
    // Theme 3 has two questions, so the new one is proposed as number 3.
    select(2);
    find<QToolButton>("Butvop1")->click();
    auto* tabs = find<QTabWidget>("PageControl1");
    ASSERT_TRUE(tabs->isTabVisible(1));
    EXPECT_EQ(tabs->tabText(1), "Добавление вопроса");
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(find<QLabel>("lbTema")->text(), "3");
    EXPECT_EQ(find<QLabel>("lbVopros")->text(), "3");
    EXPECT_EQ(find<QLineEdit>("edTema")->text(), "Геометрия");
    // A new question starts with three answer rows.
    EXPECT_EQ(find<QSlider>("TrBar")->value(), 3);
    EXPECT_TRUE(find<QRadioButton>("RB1")->isChecked());
    // RadioButton2 is the no-picture choice: the question with pic.png opens with RadioButton1
    // checked.
    EXPECT_TRUE(find<QRadioButton>("RadioButton2")->isChecked());

    // The leading and trailing blanks and the line break are there to check how the text is
    // stored.
    type("MemVopr", "  Новый вопрос\nво второй строке  ");
    // Clicking label lb4 sets TrBar to four answer rows.
    QTest::mouseClick(find<QLabel>("lb4"), Qt::LeftButton);
    EXPECT_EQ(find<QSlider>("TrBar")->value(), 4);
    // The memo names are built at run time; toLatin1 gives the byte name that find expects.
    for (int k = 1; k <= 4; ++k) type(QString("MemOtv%1").arg(k).toLatin1(), QString("ответ %1").arg(k));
    find<QRadioButton>("RB4")->click();
    EXPECT_FALSE(find<QRadioButton>("RB1")->isChecked());
    // Only the row of the checked correct answer shows its image panel.
    EXPECT_TRUE(find<QLabel>("PanImg4")->isVisibleTo(window.get()));
    EXPECT_FALSE(find<QLabel>("PanImg1")->isVisibleTo(window.get()));
    // BitBtn4 saves. No box means the page passed validation, and the edit tab is hidden again.
    find<QAbstractButton>("BitBtn4")->click();

    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_EQ(childLabels(2), (QStringList{"Вопрос 1", "Вопрос 2", "Вопрос 3"}));
    // A line break is stored as the blank the page shows.
    EXPECT_EQ(cell("SELECT vopros FROM Voprosi WHERE idtest = 3 AND idvopr = 3"), "Новый вопрос во второй строке");
    // otvet holds the correct answer's number and kolotvet the answer count: answer 4 of 4.
    EXPECT_EQ(cell("SELECT otvet || '/' || kolotvet FROM Voprosi WHERE idtest = 3 AND idvopr = 3"), "4/4");
    EXPECT_EQ(cell("SELECT group_concat(otvet, ',') FROM (SELECT o.otvet FROM Otveti o JOIN Voprosi v ON o.idvopr = v.id"
                   " WHERE v.idtest = 3 AND v.idvopr = 3 ORDER BY o.idotv)"),
              "ответ 1,ответ 2,ответ 3,ответ 4");
    // Theme 3 had 2 questions, so kolvopr is now 3.
    EXPECT_EQ(cell("SELECT kolvopr FROM Tema WHERE numtema = 3"), "3");
    // The tree shows the question just added.
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(2)->child(2));
}

TEST_F(EditorWindow, EditPageIsFilledFromTheQuestion) {
    open(sampleThemes());
    select(0, 1);
    find<QToolButton>("Butvop2")->click();
    EXPECT_EQ(find<QTabWidget>("PageControl1")->tabText(1), "Редактирование вопроса");
    EXPECT_EQ(find<QLabel>("lbTema")->text(), "1");
    EXPECT_EQ(find<QLabel>("lbVopros")->text(), "2");
    EXPECT_EQ(find<QPlainTextEdit>("MemVopr")->toPlainText(), "Что на картинке?");
    EXPECT_EQ(find<QPlainTextEdit>("MemOtv3")->toPlainText(), "квадрат красный");
    // The question has four answers, so the fifth memo is empty and its row, Pan5, is hidden.
    EXPECT_EQ(find<QPlainTextEdit>("MemOtv5")->toPlainText(), "");
    EXPECT_EQ(find<QSlider>("TrBar")->value(), 4);
    EXPECT_TRUE(find<QRadioButton>("RB3")->isChecked());
    EXPECT_TRUE(find<QLabel>("PanImg3")->isVisibleTo(window.get()));
    EXPECT_FALSE(find<QWidget>("Pan5")->isVisibleTo(window.get()));
    EXPECT_TRUE(find<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(find<QLineEdit>("EdImage")->text(), "pic.png");
    // Image7 shows the picture loaded from data/pic.png.
    EXPECT_FALSE(find<QLabel>("Image7")->pixmap().isNull());

    // A picture that is not in the picture folder: the page still opens.
    select(0, 2);
    find<QToolButton>("Butvop2")->click();
    EXPECT_EQ(find<QLineEdit>("EdImage")->text(), "nofile.png");
    // Without the file, Image7 shows a text in place of the pixmap, and no message box is raised.
    EXPECT_TRUE(find<QLabel>("Image7")->text().contains("не найдено"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EditorWindow, EditSavesTheQuestionThePageWasOpenedFor) {
    open(sampleThemes());
    select(0, 0);
    find<QToolButton>("Butvop2")->click();
    type("MemVopr", "Сколько будет 3+3?");
    // The save must go to theme 1, question 1, fixed when the page opened, and not to the node
    // that is current when BitBtn4 is clicked.
    select(2, 1);  // the author looks elsewhere in the tree before saving
    find<QAbstractButton>("BitBtn4")->click();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_EQ(cell("SELECT vopros FROM Voprosi WHERE idtest = 1 AND idvopr = 1"), "Сколько будет 3+3?");
    // The question that was current at save time keeps its text.
    EXPECT_EQ(cell("SELECT vopros FROM Voprosi WHERE idtest = 3 AND idvopr = 2"), "Число сторон квадрата?");
}

TEST_F(EditorWindow, InvalidPageShowsEveryMessageInOrderAndWritesNothing) {
    open(sampleThemes());
    select(0);
    find<QToolButton>("Butvop1")->click();
    // A blank question, answers 1 and 3 filled and answer 2 left empty across the three default
    // rows.
    type("MemVopr", "   ");
    type("MemOtv1", "один");
    type("MemOtv3", "три");
    find<QRadioButton>("RadioButton1")->click();
    // The picture choice with a name of only a blank counts as an empty field.
    find<QLineEdit>("EdImage")->setText(" ");
    find<QAbstractButton>("BitBtn4")->click();

    // All three faults are reported in one save, picture first, then question, then answer 2. The
    // page stays open and Voprosi keeps its five rows (3 + 0 + 2).
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Не заполнено поле \"Изображение\"");
    EXPECT_EQ(boxes[1].text, "Не заполнено поле \"Вопрос\"");
    EXPECT_EQ(boxes[2].text, "Не заполнено поле \"Ответ 2\"");
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Ошибка");
        EXPECT_EQ(box.kind, editor::BoxKind::Warning);
    }
    EXPECT_TRUE(window->editPageShown());
    EXPECT_EQ(cell("SELECT count(*) FROM Voprosi"), "5");

    // A correct answer checked in a row that is then hidden is no choice.
    boxes.clear();
    find<QRadioButton>("RadioButton2")->click();
    type("MemVopr", "Вопрос");
    type("MemOtv2", "два");
    find<QRadioButton>("RB3")->click();
    // RB3 was checked, then TrBar drops to 2 rows, hiding row 3, so none of the shown rows is
    // marked correct.
    find<QSlider>("TrBar")->setValue(2);
    find<QAbstractButton>("BitBtn4")->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Необходимо выбрать правильный ответ");

    // A picture name longer than the bank holds is refused before writing.
    boxes.clear();
    find<QRadioButton>("RB1")->click();
    find<QRadioButton>("RadioButton1")->click();
    // The name is fifteen characters, more than the ten the message names.
    find<QLineEdit>("EdImage")->setText("длинное_имя.png");
    find<QAbstractButton>("BitBtn4")->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("длиннее 10 символов")) << boxes[0].text.toStdString();
    // Nothing was written: still five questions.
    EXPECT_EQ(cell("SELECT count(*) FROM Voprosi"), "5");
}

TEST_F(EditorWindow, RealMessageBoxHasCaptionAndWarningIcon) {
    open(sampleThemes());
    // Without the hook, the real QMessageBox is shown; onNextModal reads its caption, text and
    // icon, then accepts it.
    editor::setMessageBoxHook({});
    select(0);
    find<QToolButton>("Butvop1")->click();
    // The three default rows are filled and no picture is chosen, so the empty question is the
    // only fault.
    for (int k = 1; k <= 3; ++k) type(QString("MemOtv%1").arg(k).toLatin1(), "x");
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    find<QAbstractButton>("BitBtn4")->click();
    EXPECT_EQ(title, "Ошибка");
    EXPECT_EQ(text, "Не заполнено поле \"Вопрос\"");
    EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST_F(EditorWindow, HideWritesNothing) {
    open(sampleThemes());
    // At open, theme 1's question 1 is current, so this opens the page for it.
    find<QToolButton>("Butvop2")->click();
    type("MemVopr", "изменено");
    // BitBtn7 closes the page without saving.
    find<QAbstractButton>("BitBtn7")->click();
    EXPECT_FALSE(window->editPageShown());
    EXPECT_EQ(cell("SELECT vopros FROM Voprosi WHERE idtest = 1 AND idvopr = 1"), "Сколько будет 2+2?");
}

TEST_F(EditorWindow, DeleteQuestionRenumbersAndRebuilds) {
    open(sampleThemes());
    select(0, 0);
    // The first question is deleted; the old question 2 becomes question 1, and the page shows it.
    find<QToolButton>("Butvop3")->click();
    EXPECT_EQ(childLabels(0), (QStringList{"Вопрос 1", "Вопрос 2"}));
    EXPECT_EQ(cell("SELECT vopros FROM Voprosi WHERE idtest = 1 AND idvopr = 1"), "Что на картинке?");
    EXPECT_TRUE(page().contains("Что на картинке?"));
}

TEST_F(EditorWindow, ThemeDialogAddsAndRenames) {
    open(sampleThemes());
    select(1);
    // An empty title is refused and the dialog stays open; then a title is typed.
    bool stayedOpen = false;
    onNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Добавление темы");
        // The new theme is proposed as number 4, after the three already there.
        EXPECT_EQ(dialog->findChild<QLabel*>("lbTema")->text(), "4");
        // With Edit1 empty, BitBtn2 only raises the warning through the hook, and the dialog stays
        // open for the second try below.
        dialog->findChild<QAbstractButton*>("BitBtn2")->click();
        stayedOpen = dialog->isVisible();
        dialog->findChild<QLineEdit*>("Edit1")->setText("Физика");
        dialog->findChild<QAbstractButton*>("BitBtn2")->click();
    });
    find<QToolButton>("Buttem1")->click();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Не заполнено название темы");
    EXPECT_EQ(topLabels().last(), "Тема 4. Физика");
    // A new theme starts with kolvopr 0.
    EXPECT_EQ(cell("SELECT kolvopr FROM Tema WHERE numtema = 4"), "0");

    select(2);
    onNextModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Редактирование темы");
        auto* edit = dialog->findChild<QLineEdit*>("Edit1");
        EXPECT_EQ(edit->text(), "Геометрия");
        edit->setText("Планиметрия");
        dialog->findChild<QAbstractButton*>("BitBtn2")->click();
    });
    find<QToolButton>("Buttem2")->click();
    EXPECT_EQ(topLabels()[2], "Тема 3. Планиметрия");
    // Renaming keeps the theme's two questions.
    EXPECT_EQ(childLabels(2).size(), 2);
}

TEST_F(EditorWindow, FifteenthThemeIsRefusedWithoutTheDialog) {
    open(testing_support::simpleThemes(14, 1));
    select(3);
    // Fourteen themes are the limit, so the error comes before any dialog. No poller is set, so a
    // dialog would never be answered.
    find<QToolButton>("Buttem1")->click();  // a dialog here would block the test
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Ошибка");
    EXPECT_EQ(tree()->topLevelItemCount(), 14);
}

TEST_F(EditorWindow, DeleteThemeRenumbersWithItsStatusTexts) {
    open(sampleThemes());
    select(0);
    statuses.clear();
    find<QToolButton>("Buttem3")->click();
    EXPECT_EQ(topLabels(), (QStringList{"Тема 1. Пустая тема", "Тема 2. Геометрия"}));
    // The same text may be sent several times in a row. Repeats are folded, so A, A, B becomes A,
    // B.
    QStringList steps;  // each text once, in the order shown
    for (const QString& s : statuses)
        if (steps.isEmpty() || steps.last() != s) steps << s;
    EXPECT_EQ(steps.mid(0, 3), (QStringList{"Удаление темы", "Обновление базы", "Обновление дерева"}));
    // After the deletion the status text is emptied.
    EXPECT_EQ(statuses.last(), "");
    EXPECT_EQ(window->statusText(), "");
    // Геометрия moves from theme 3 to theme 2, and its two questions now carry idtest 2.
    EXPECT_EQ(cell("SELECT count(*) FROM Voprosi WHERE idtest = 2"), "2");
}

TEST_F(EditorWindow, OpenAnotherBankAndKeepTheCurrentOneWhenItFails) {
    open(sampleThemes());
    const std::string other = dir.file("other.mdb");
    testing_support::makeBank(other, testing_support::simpleThemes(2, 4));

    // The dialog offers Access files from the working folder; cancelling changes nothing.
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->nameFilters().contains("Office Access (*.mdb)"));
        EXPECT_EQ(dialog->directory().absolutePath(), QDir::currentPath());
        dialog->reject();
    });
    // ToolButton9 opens the file dialog. Since it is rejected, the bank and the tree stay as they
    // were.
    find<QToolButton>("ToolButton9")->click();
    EXPECT_EQ(window->bankPath(), QString::fromStdString(bankPath()));
    EXPECT_EQ(topLabels().size(), 3);

    // openBankFile opens the bank without the dialog.
    EXPECT_TRUE(window->openBankFile(QString::fromStdString(other)));
    EXPECT_EQ(window->bankPath(), QString::fromStdString(other));
    EXPECT_EQ(topLabels(), (QStringList{"Тема 1. Тема 1", "Тема 2. Тема 2"}));
    EXPECT_EQ(childLabels(0).size(), 4);

    // A file that is not a bank: a message naming it, and the editor stays on its bank.
    const std::string bad = dir.file("broken.mdb");
    // A file with a plain text in it, which is not a database.
    std::FILE* f = std::fopen(bad.c_str(), "w");
    std::fputs("это не база", f);
    std::fclose(f);
    EXPECT_FALSE(window->openBankFile(QString::fromStdString(bad)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Ошибка");
    EXPECT_TRUE(boxes[0].text.contains(QString::fromStdString(bad))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("не является базой вопросов")) << boxes[0].text.toStdString();
    // On failure the editor stays on the bank it had, and the tree still works on it.
    EXPECT_EQ(window->bankPath(), QString::fromStdString(other));
    EXPECT_EQ(topLabels().size(), 2);
    select(1, 3);
    // Theme 2 of the other bank has four questions, so its last one can be selected.
    EXPECT_EQ(window->statusText(), "Тема : 2  Вопрос : 4");
}

TEST_F(EditorWindow, MissingBankAtStartIsReported) {
    editor::TForm1 w;
    // The file was never created. FormShow returns false and reports it through the hook.
    EXPECT_FALSE(w.FormShow(QString::fromStdString(dir.file("нет.mdb"))));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("не найден")) << boxes[0].text.toStdString();
}

TEST_F(EditorWindow, AccessBankIsConvertedOnOpeningAndTheStatusBarSaysSo) {
    open(sampleThemes());
    const std::string jet = dir.file("access.mdb");
    // The path is the test data macro joined to a literal. The Access file is converted when
    // opened, without any box, and the status bar names it.
    std::filesystem::copy_file(QUIZ_TESTDATA_DIR "/jet/bank3.mdb", jet);
    ASSERT_TRUE(window->openBankFile(QString::fromStdString(jet)));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(topLabels().size(), 3);
    EXPECT_TRUE(window->statusText().contains("access.mdb")) << window->statusText().toStdString();
}

// The memos take no line break: Enter types nothing, a pasted one is a blank.
TEST_F(EditorWindow, MemosTakeNoLineBreak) {
    open(sampleThemes());
    select(0, 0);
    find<QToolButton>("Butvop2")->click();
    auto* question = find<QPlainTextEdit>("MemVopr");
    auto* answer = find<QPlainTextEdit>("MemOtv1");
    question->clear();
    question->setFocus();
    QTest::keyClicks(question, "How many");
    // Return, Shift+Return and keypad Enter each insert nothing.
    QTest::keyClick(question, Qt::Key_Return);
    QTest::keyClick(question, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(question, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(question, " sides?");
    EXPECT_EQ(question->toPlainText(), "How many sides?");

    answer->clear();
    answer->setFocus();
    // Each break becomes one blank: "два\r\nи" gives "два и", and "и " followed by U+2029 gives
    // "и" and two blanks.
    QApplication::clipboard()->setText("два\r\nи\nдва\rи " + QString(QChar(0x2029)) + "ещё");
    answer->paste();
    EXPECT_EQ(answer->toPlainText(), "два и два и  ещё");

    // The pasted answer is saved with its blanks as they stand.
    find<QAbstractButton>("BitBtn4")->click();
    ASSERT_TRUE(boxes.empty()) << boxes[0].text.toStdString();
    EXPECT_EQ(cell("SELECT vopros FROM Voprosi WHERE idtest = 1 AND idvopr = 1"), "How many sides?");
    EXPECT_EQ(cell("SELECT o.otvet FROM Otveti o JOIN Voprosi v ON o.idvopr = v.id"
                   " WHERE v.idtest = 1 AND v.idvopr = 1 AND o.idotv = 1"),
              "два и два и  ещё");
}

// A long status message never widens the window: it is cut, whole in its tooltip.
TEST_F(EditorWindow, ALongStatusMessageNeverWidensTheWindow) {
    open(testing_support::simpleThemes(2, 2));
    window->resize(964, 629);
    QApplication::processEvents();
    // The narrowest width is recorded before the long message, so the check below shows that the
    // message did not raise it.
    const int narrowest = window->minimumSizeHint().width();
    auto* panel = window->findChild<ElidedLabel*>("SBPanel0");
    ASSERT_NE(panel, nullptr);
    // More than 200 characters, far wider than the status panel.
    const QString message = "Отменено: импорт файла «" + QString(200, QChar(0x0444)) + ".txt»";
    panel->setText(message);
    QApplication::processEvents();
    EXPECT_EQ(window->minimumSizeHint().width(), narrowest);
    EXPECT_EQ(window->width(), 964);
    // The panel shows a cut text that starts like the message.
    EXPECT_TRUE(panel->isElided());
    EXPECT_TRUE(panel->shownText().startsWith("Отменено: импорт файла «"));
    // A ToolTip event at a point inside the panel shows its tooltip, which holds the whole
    // message.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(panel, &hover);
    EXPECT_EQ(QToolTip::text(), message);
}
