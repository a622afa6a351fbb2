/*
 * Builds the editor's main window and binds it to one open bank at a time. The constructor builds
 * the tool bars, menus, the splitter with tree and tab pages, and the status bar, then lets
 * FormCreate set the picture folder and centre the window. openBankFile opens a file into a local
 * bank::DatMod and passes it to adoptBank. adoptBank swaps dm_, starts a fresh undo history on its
 * connection, and points the undo commands and the file watcher at it. Commands that touch the
 * bank go through runCommand, which first follows a file replaced on disk and turns exceptions
 * into messages.
 */
#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "about_box.h"
#include "app/start_bank.h"
#include "bank_watcher.h"
#include "change_confirmations.h"
#include "read_only_controls.h"
#include "common/elided_label.h"
#include "common/focus_frame.h"
#include "common/page_view.h"
#include "common/page_zoom.h"
#include "common/status_tip_blocker.h"
#include "edit_page.h"
#include "editor/bank_opening.h"
#include "editor/maintenance.h"
#include "editor/undo/history.h"
#include "form4.h"
#include "message_boxes.h"
#include "tool_icons.h"
#include "undo_commands.h"

namespace editor {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    setWindowTitle("Редактор тестов");
    resize(964, 629);
    buildToolBars();
    buildMenus();
    buildCentre();
    buildStatusBar();
    // The question page grows and shrinks with Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl+wheel.
    auto* zoom = new PageZoom(this);
    // HV exists only once buildCentre has run, so the zoom comes after it.
    zoom->addPage(HV);
    connect(zoom, &PageZoom::changed, this,
            [this](int percent) { statusBar()->showMessage(PageZoom::message(percent), 3000); });
    Form4 = new TForm4(this);
    // What another window writes to the same bank shows in the "Правка" menu.
    watcher_ = new BankWatcher(this);
    connect(watcher_, &BankWatcher::changedOnDisk, this, &TForm1::bankChangedOnDisk);
    StatusTipBlocker::install(this);
    FocusFrame::install();  // the control the keyboard reaches is framed
    // FormCreate runs last. It resets ProgBar1, which buildStatusBar made, and centres the window
    // by rect(), which the resize above has fixed.
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // At start-up the picture folder follows the working folder. openBankOfAuthor later moves both
    // together.
    pictureFolder_ = QDir::currentPath() + "/data/";
    ProgBar1->setValue(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QToolButton* TForm1::addToolButton(QToolBar* bar, const char* name, const QString& hint, const QIcon& icon) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAccessibleName(hint);  // an icon alone says nothing to a screen reader
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

void TForm1::buildToolBars() {
    QStyle* s = style();
    // The badge colours for the add, edit and remove commands.
    const QColor add(0, 140, 60), edit(30, 90, 200), remove(200, 40, 40);

    auto* bar1 = addToolBar("Файлы и база");
    bar1->setObjectName("ToolBar1");
    bar1->setMovable(false);
    auto* open = addToolButton(bar1, "ToolButton9", "Открыть базу теста", s->standardIcon(QStyle::SP_DialogOpenButton));
    auto* import = addToolButton(bar1, "ToolButton2", "Импорт данных в базу",
                                 badgedIcon(s, QStyle::SP_FileIcon, "←", edit));
    auto* export_ = addToolButton(bar1, "ToolButton10", "Экспорт данных из базы",
                                  badgedIcon(s, QStyle::SP_FileIcon, "→", edit));
    auto* clear = addToolButton(bar1, "ToolButton3", "Удаление данных из базы", s->standardIcon(QStyle::SP_TrashIcon));
    auto* compact = addToolButton(bar1, "ToolButton4", "Сжать и восстановить базу",
                                  s->standardIcon(QStyle::SP_BrowserReload));
    bar1->addSeparator();
    auto* info = addToolButton(bar1, "ToolButton5", "Информационные записи базы теста",
                               s->standardIcon(QStyle::SP_FileDialogInfoView));
    connect(open, &QToolButton::clicked, this, &TForm1::ToolButton9Click);
    connect(import, &QToolButton::clicked, this, &TForm1::ToolButton2Click);
    connect(export_, &QToolButton::clicked, this, &TForm1::ToolButton10Click);
    connect(clear, &QToolButton::clicked, this, &TForm1::ToolButton3Click);
    connect(compact, &QToolButton::clicked, this, &TForm1::ToolButton4Click);
    connect(info, &QToolButton::clicked, this, &TForm1::ToolButton5Click);

    // Only the theme and question buttons are kept as members. The first bar's buttons live on
    // only through their connections.
    auto* bar2 = addToolBar("Темы и вопросы");
    bar2->setObjectName("ToolBar2");
    bar2->setMovable(false);
    Buttem1 = addToolButton(bar2, "Buttem1", "Добавить тему", badgedIcon(s, QStyle::SP_DirIcon, "+", add));
    Buttem2 = addToolButton(bar2, "Buttem2", "Редактировать тему", badgedIcon(s, QStyle::SP_DirIcon, "✎", edit));
    Buttem3 = addToolButton(bar2, "Buttem3", "Удалить тему", badgedIcon(s, QStyle::SP_DirIcon, "×", remove));
    bar2->addSeparator();
    Butvop1 = addToolButton(bar2, "Butvop1", "Добавить вопрос", badgedIcon(s, QStyle::SP_FileIcon, "+", add));
    Butvop2 = addToolButton(bar2, "Butvop2", "Редактировать вопрос", badgedIcon(s, QStyle::SP_FileIcon, "✎", edit));
    Butvop3 = addToolButton(bar2, "Butvop3", "Удалить вопрос", badgedIcon(s, QStyle::SP_FileIcon, "×", remove));
    bar2->addSeparator();
    auto* about = addToolButton(bar2, "ToolButton17", "О программе", s->standardIcon(QStyle::SP_MessageBoxQuestion));
    connect(Buttem1, &QToolButton::clicked, this, &TForm1::Buttem1Click);
    connect(Buttem2, &QToolButton::clicked, this, &TForm1::Buttem2Click);
    connect(Buttem3, &QToolButton::clicked, this, &TForm1::Buttem3Click);
    connect(Butvop1, &QToolButton::clicked, this, &TForm1::Butvop1Click);
    connect(Butvop2, &QToolButton::clicked, this, &TForm1::Butvop2Click);
    // The question-delete button shares N6Click with the context menu's "Удалить вопрос".
    connect(Butvop3, &QToolButton::clicked, this, &TForm1::N6Click);
    connect(about, &QToolButton::clicked, this, &TForm1::ToolButton17Click);
}

void TForm1::buildMenus() {
    QMenu* file = menuBar()->addMenu("Файл");
    file->setObjectName("MenuFile");
    QAction* open = file->addAction("Открыть базу данных", this, &TForm1::ToolButton9Click);
    open->setObjectName("MenuOpenBank");
    open->setShortcut(QKeySequence::Open);
    // close() passes through closeEvent, which can still refuse.
    QAction* quit = file->addAction("Выход", this, &QWidget::close);
    quit->setObjectName("MenuExit");
    quit->setShortcut(QKeySequence::Quit);
    buildEditMenu();
    buildResultsMenu();
    QMenu* help = menuBar()->addMenu("Помощь");
    help->setObjectName("MenuHelp");
    help->addAction("О программе", this, &TForm1::ToolButton17Click)->setObjectName("MenuAbout");

    // PopupMenu1 holds the theme commands plus "add a question"; PopupMenu2 holds the question
    // commands only.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->addAction("Добавить тему", this, &TForm1::Buttem1Click);
    PopupMenu1->addAction("Редактировать тему", this, &TForm1::Buttem2Click);
    PopupMenu1->addAction("Удалить тему", this, &TForm1::Buttem3Click);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction("Добавить вопрос", this, &TForm1::Butvop1Click);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    PopupMenu2->addAction("Добавить вопрос", this, &TForm1::Butvop1Click);
    PopupMenu2->addAction("Редактировать вопрос", this, &TForm1::Butvop2Click);
    PopupMenu2->addAction("Удалить вопрос", this, &TForm1::N6Click);
}

void TForm1::buildCentre() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("Splitter1");
    TreeDb = new QTreeWidget(splitter);
    TreeDb->setObjectName("TreeDb");
    TreeDb->setAccessibleName("Темы и вопросы");
    TreeDb->setHeaderHidden(true);
    TreeDb->setUniformRowHeights(true);
    TreeDb->setStyleSheet("QTreeWidget { background-color: rgb(255, 251, 240); }"
                          "QTreeWidget::item { height: 18px; }");
    // With this policy the tree emits customContextMenuRequested instead of showing a menu of its
    // own.
    TreeDb->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeDb, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { TreeDbChange(current); });
    connect(TreeDb, &QTreeWidget::customContextMenuRequested, this, &TForm1::showTreeMenu);

    PageControl1 = new QTabWidget(splitter);
    PageControl1->setObjectName("PageControl1");
    // The page has no parent yet; addTab reparents it, and TabSh2 likewise.
    TabSh1 = new QWidget;
    TabSh1->setObjectName("TabSh1");
    auto* viewLayout = new QVBoxLayout(TabSh1);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    HV = new PageView(TabSh1);
    HV->setObjectName("HV");
    HV->setAccessibleName("Страница вопроса");
    viewLayout->addWidget(HV);
    PageControl1->addTab(TabSh1, "Просмотр ");
    TabSh2 = new EditPage;
    PageControl1->addTab(TabSh2, "Добавление вопроса");
    // Tab 1 is the edit page. It stays hidden until showEditPage, and editPageShown reads exactly
    // this visibility.
    PageControl1->setTabVisible(1, false);
    connect(TabSh2, &EditPage::saveRequested, this, &TForm1::BitBtn4Click);
    connect(TabSh2, &EditPage::hideRequested, this, &TForm1::BitBtn7Click);
    connect(TabSh2, &EditPage::choosePictureRequested, this, &TForm1::BitBtn3Click);
    connect(TabSh2, &EditPage::previewDoubleClicked, this, &TForm1::Image7DblClick);

    // As the window widens only the pages grow. The tree keeps its width, starting at 260 px.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 700});
    setCentralWidget(splitter);
}

void TForm1::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName("SB");
    bar->setSizeGripEnabled(true);
    statusPanel0 = new ElidedLabel(bar);
    statusPanel0->setObjectName("SBPanel0");
    statusPanel0->setTextFormat(Qt::PlainText);  // a title's "<b>" is shown as typed
    // The panel takes the bar's free room, so the progress bar beside it stays in
    // place while the texts change; a message longer than the room is cut, whole in
    // its tooltip, and never widens the window.
    const QMargins frame = statusPanel0->contentsMargins();
    // The floor fits the text "Тема : 14  Вопрос : 1000" plus the label's frame and 8 px, and is
    // never below 115 px.
    statusPanel0->setMinimumWidth(std::max(
        115, statusPanel0->fontMetrics().horizontalAdvance("Тема : 14  Вопрос : 1000") + frame.left() + frame.right() + 8));
    ProgBar1 = new QProgressBar(bar);
    ProgBar1->setObjectName("ProgBar1");
    ProgBar1->setFixedWidth(150 - 4);
    ProgBar1->setTextVisible(false);
    // This 0..100 range holds only until a command starts. progressBarSink's start then sets the
    // maximum to the step count.
    ProgBar1->setRange(0, 100);
    auto* panel2 = new QLabel(bar);
    panel2->setObjectName("SBPanel2");
    panel2->setFixedWidth(50);
    bar->addWidget(statusPanel0, 1);
    bar->addWidget(ProgBar1);
    bar->addWidget(panel2);
    setStatusBar(bar);
}

void TForm1::setStatus(const QString& text) {
    statusPanel0->setText(text);
    // Status panel 0 changes here so that statusTextChanged sees every text. The zoom's
    // showMessage bypasses this path and emits nothing.
    emit statusTextChanged(text);
}

QString TForm1::statusText() const { return statusPanel0->text(); }

Progress TForm1::progressBarSink() {
    Progress progress;
    progress.start = [this](int steps) {
        // A count of 0 or less becomes 1, so the range is never empty. With 250 steps, each step
        // fills 1/250 of the bar.
        ProgBar1->setMaximum(std::max(steps, 1));
        ProgBar1->setValue(0);
    };
    // QProgressBar ignores a value beyond its maximum, so extra steps leave the bar full.
    progress.step = [this] { ProgBar1->setValue(ProgBar1->value() + 1); };
    // done puts the value back to 0 but keeps the maximum.
    progress.done = [this] { ProgBar1->setValue(0); };
    return progress;
}

bool TForm1::runCommand(const std::function<void()>& command) {
    // This runs before every command, so a command never works on a connection to a file that
    // another program has put in the bank's place.
    followReplacedBank();
    try {
        command();
        return true;
    } catch (const Refusal& e) {
        warnAuthor(this, QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        reportFailure(this, QString::fromStdString(e.what()));
    }
    return false;
}

// Another program may have put a new file in the bank's place (an older editor's
// compaction, a copy put back): the window goes on with the file now under the
// bank's name, with that file's history, and says so.
void TForm1::followReplacedBank() {
    // With no bank open there is nothing to follow.
    if (!dm_) return;
    bool reopened = false;
    try {
        reopened = reopenIfReplaced(*dm_);
    } catch (const std::exception& e) {
        reportFailure(this, QString("Файл базы «%1» заменён другой программой, и открыть его заново не удалось.\n%2")
                                .arg(bankPath_, e.what()));
        // On failure the current dm_ and history_ stay as they were, and runCommand still runs its
        // command afterwards.
        return;
    }
    if (!reopened) return;
    // The old history goes before the new one is made, so at most one History exists for
    // dm_->Conn. The tree is then rebuilt on the same place.
    history_.reset();
    history_ = std::make_unique<undo::History>(dm_->Conn);
    undoCommands_->setHistory(history_.get());
    TreeObnov(treePlace());
    setStatus(QString("Файл базы заменён другой программой и открыт заново"));
}

bool TForm1::FormShow(const QString& bankPath) {
    hideEditPage();
    TabSh2->TrBarChange(3);
    return openBankFile(bankPath);
}

bool TForm1::openBankFile(const QString& path, BankAccess access) {
    // One absolute form of the path serves the bank path, the title and the watcher alike.
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    std::unique_ptr<bank::DatMod> dm;
    QString note;
    try {
        OpenedBank opened = openEditorBank(fullPath.toStdString(), access);
        note = QString::fromStdString(opened.note);
        // The bank is built in a local first. dm_ changes only in adoptBank, after every opening
        // step has succeeded, so a failed open keeps the current bank.
        dm = std::make_unique<bank::DatMod>(std::move(opened.db));
        dm->openChain();
        dm->tbSettings.open();
        // A read-only connection replaces whatever note the opening gave.
        if (dm->Conn.isReadOnly()) note = kReadOnlyReason;
    } catch (const std::exception& e) {
        reportFailure(this, QString("Базу теста «%1» открыть не удалось.\n%2").arg(fullPath, e.what()));
        return false;
    }
    adoptBank(std::move(dm), fullPath);
    // This comes after adoptBank, so a note from opening replaces the history note that adoptBank
    // may have shown.
    if (!note.isEmpty()) setStatus(note);
    return true;
}

void TForm1::adoptBank(std::unique_ptr<bank::DatMod> dm, const QString& path) {
    // The edit page belongs to the bank it was opened on.
    hideEditPage();
    // history_ was built on the old dm_'s connection, so it has to go before the move below
    // destroys that DatMod.
    history_.reset();
    // These are theme row ids of the old bank and mean nothing in the new one.
    expandedGone_.clear();
    dm_ = std::move(dm);
    bankPath_ = path;
    // Every change made here goes into the bank's undo history.
    history_ = std::make_unique<undo::History>(dm_->Conn);
    undoCommands_->setHistory(history_.get());
    // Both the bank file and its history file are watched, so changes to either reach
    // bankChangedOnDisk.
    watcher_->watch(path, QString::fromStdString(undo::History::pathFor(path.toStdString())));
    // This sets the baseline that bankChangedOnDisk compares against. If the count fails,
    // runCommand shows why and the baseline stays as it was.
    runCommand([this] { commitsByOthers_ = commitsByOthers(dm_->Conn); });
    setWindowTitle(QString("Редактор тестов — %1%2")
                       .arg(QFileInfo(path).fileName(), dm_->Conn.isReadOnly() ? " (только для чтения)" : ""));
    TreeObnov();
    if (!history_->note().empty()) setStatus(QString::fromStdString(history_->note()));
}

void TForm1::ToolButton9Click() {
    const QString path = QFileDialog::getOpenFileName(this, "Открыть базу теста", QDir::currentPath(),
                                                      "Office Access (*.mdb);;Все файлы (*)");
    // The file dialog comes first, so cancelling it never asks about the edit page.
    if (path.isEmpty() || !mayDropEditPage("Открыть базу")) return;
    const QString before = statusText();
    setStatus("Открытие базы");
    // If opening fails, the panel shows again what it said before.
    if (!openBankOfAuthor(path)) setStatus(before);
}

bool TForm1::openBankOfAuthor(const QString& path) {
    const QString folder = QDir::currentPath();
    const QString pictures = pictureFolder_;
    // The working folder moves to the bank's folder before opening, and the picture folder follows
    // it. Both old values are kept to be put back on failure.
    QDir::setCurrent(QString::fromStdString(app::folderOfBank(QFileInfo(path).absoluteFilePath().toStdString())));
    pictureFolder_ = QDir::currentPath() + "/data/";
    if (!openBankFile(path)) {
        QDir::setCurrent(folder);
        pictureFolder_ = pictures;
        return false;
    }
    // bankOpened is emitted only after a successful open.
    emit bankOpened(bankPath_);
    return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Ctrl+Q, the title bar's button and the menu all end here.
    if (mayDropEditPage("Выход")) event->accept();
    else event->ignore();
}

void TForm1::ToolButton17Click() {
    TAboutBox box(this);
    box.exec();
}

bool TForm1::editPageShown() const { return PageControl1->isTabVisible(1); }

void TForm1::showEditPage(const QString& caption) {
    PageControl1->setTabText(1, caption);
    PageControl1->setTabVisible(1, true);
    PageControl1->setCurrentIndex(1);
}

void TForm1::hideEditPage() {
    PageControl1->setTabVisible(1, false);
    // Back to the question view, which is tab 0.
    PageControl1->setCurrentIndex(0);
}

}  // namespace editor
