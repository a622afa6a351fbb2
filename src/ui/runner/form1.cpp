#include "form1.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTabBar>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "about_box.h"
#include "color_schemes.h"
#include "image_window.h"
#include "learning_page.h"
#include "progress_dialog.h"
#include "page_view.h"
#include "page_zoom.h"
#include "progress_keeper.h"
#include "results_keeper.h"
#include "runner/theme_slots_note.h"
#include "search_page.h"
#include "status_tip_blocker.h"
#include "status_panels.h"
#include "study_keeper.h"
#include "study_plan_setup.h"
#include "test_page.h"
#include "training_page.h"
#include "ui_form1.h"

namespace runner {

namespace {
void addPage(QWidget* sheet, QWidget* page) { sheet->layout()->addWidget(page); }

const char* const kProgressDuringTest = "«Мой прогресс» откроется после окончания теста: во время теста он не показывается";
}  // namespace

TForm1::TForm1(std::unique_ptr<bank::DatMod> datMod, const QString& dataFolder, QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::Form1>()),
      DatMod(std::move(datMod)),
      readAhead_(std::make_unique<bank::BankReadAhead>(*DatMod)) {
    ui->setupUi(this);
    sb_ = std::make_unique<StatusPanels>(ui->SB);
    AboutBox = new TAboutBox(this);
    Form4 = new TForm4(this);
    progress_ = new ProgressKeeper(this);
    ctx_ = std::make_unique<RunnerContext>(RunnerContext{mem_, state_, *sb_, *Form4, *progress_});
    state_.DataFolder = dataFolder.toStdString();

    learning_ = new LearningPage(*ctx_);
    search_ = new SearchPage(*ctx_);
    training_ = new TrainingPage(*ctx_);
    test_ = new TestPage(*ctx_);
    addPage(ui->cxTabSheet1, learning_);
    addPage(ui->cxTabSheet4, search_);
    addPage(ui->cxTabSheet2, training_);
    addPage(ui->cxTabSheet3, test_);
    ui->cxPageControl1->setCurrentIndex(0);

    results_ = new ResultsKeeper(*ctx_, *test_, this);
    connectHandlers();
    addProgressButton();
    addOpenBankButton();
    addResultsServerButton();
    setUpZoom();
    // Tab leaves a grid or a list for the next control; the arrows move inside
    // it. (A table view takes Tab from cell to cell, and a long grid kept the
    // keyboard in it.)
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) view->setTabKeyNavigation(false);
    setRibbonIcons();
    FormCreate();
}

// The study plan's worker threads read the progress record: they are joined
// before the record goes with the window's other children. A round of sending
// results ends before anything of the window goes.
TForm1::~TForm1() {
    results_->outbox().finishWork();
    if (study_) study_->finishWork();
}

void TForm1::connectHandlers() {
    connect(ui->dxBarButtonOpen, &QToolButton::clicked, this, &TForm1::dxBarButtonOpenClick);
    connect(ui->dxBarLargeButtonBlackScheme, &QToolButton::clicked, this, &TForm1::dxBarLargeButtonBlackSchemeClick);
    connect(ui->dxBarLargeButtonBlueScheme, &QToolButton::clicked, this, &TForm1::dxBarLargeButtonBlueSchemeClick);
    connect(ui->dxBarLargeButtonSilverScheme, &QToolButton::clicked, this,
            &TForm1::dxBarLargeButtonSilverSchemeClick);
    connect(ui->dxBarLargeButtonContrastScheme, &QToolButton::clicked, this,
            &TForm1::dxBarLargeButtonContrastSchemeClick);
    connect(ui->dxBarLargeButton10, &QToolButton::clicked, this, &TForm1::dxBarLargeButton10Click);
    connect(ui->dxBarLargeButton8, &QToolButton::clicked, this, &TForm1::dxBarLargeButton8Click);
    connect(ui->dxBarLargeButton9, &QToolButton::clicked, this, &TForm1::dxBarLargeButton9Click);
    connect(ui->dxBarButtonExit, &QToolButton::clicked, this, &TForm1::dxBarButtonExitClick);
    connect(ui->dxBarButton11, &QToolButton::clicked, this, &TForm1::dxBarButton11Click);
    connect(ui->dxBarButton2, &QToolButton::clicked, this, &TForm1::dxBarButton2Click);
    connect(ui->cxPageControl1, &QTabWidget::currentChanged, this, &TForm1::cxPageControl1Change);
    connect(ui->Ribbon, &QWidget::customContextMenuRequested, this, &TForm1::showRibbonMenu);

    // Key tips of the ribbon tabs, and the About item's shortcut.
    const std::pair<const char*, int> tips[] = {{"Alt+H", 0}, {"Alt+A", 1}, {"Alt+E", 2}};
    for (const auto& [keys, tab] : tips) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, [this, tab = tab] { ui->Ribbon->setCurrentIndex(tab); });
    }
    ui->Ribbon->setTabToolTip(0, "H");
    ui->Ribbon->setTabToolTip(1, "A");
    ui->Ribbon->setTabToolTip(2, "E");
    // Alt+X opens the About window from every ribbon tab, not only while "Помощь"
    // shows its button: the shortcut is the window's, not the button's.
    auto* about = new QShortcut(QKeySequence("Alt+X"), this);
    connect(about, &QShortcut::activated, this, &TForm1::dxBarButtonExitClick);
    ui->dxBarButtonExit->setToolTip(ui->dxBarButtonExit->toolTip() + " (Alt+X)");
    StatusTipBlocker::install(this);
}

namespace {
// A swatch of the scheme's window colour, for its ribbon button.
QIcon swatch(const QColor& fill, const QColor& frame) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(frame, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(3, 3, 26, 26), 5, 5);
    return QIcon(pixmap);
}
}  // namespace

void TForm1::setRibbonIcons() {
    QStyle* style = this->style();
    const QSize large(32, 32);
    for (QToolButton* b : ui->Ribbon->findChildren<QToolButton*>()) b->setIconSize(large);
    ui->dxBarButtonOpen->setIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->dxBarButtonExit->setIcon(style->standardIcon(QStyle::SP_MessageBoxInformation));
    ui->dxBarLargeButtonBlackScheme->setIcon(swatch(QColor(45, 45, 48), QColor(0, 122, 204)));
    ui->dxBarLargeButtonBlueScheme->setIcon(swatch(QColor(214, 228, 245), QColor(51, 153, 255)));
    ui->dxBarLargeButtonSilverScheme->setIcon(swatch(QColor(226, 226, 226), QColor(90, 110, 130)));
    ui->dxBarLargeButtonContrastScheme->setIcon(swatch(Qt::white, Qt::black));
    ui->dxBarLargeButton10->setIcon(style->standardIcon(QStyle::SP_TitleBarNormalButton));
    ui->dxBarLargeButton8->setIcon(style->standardIcon(QStyle::SP_ArrowUp));
    ui->dxBarLargeButton9->setIcon(style->standardIcon(QStyle::SP_ArrowDown));
    ui->dxBarButton11->setIcon(style->standardIcon(QStyle::SP_DialogCloseButton));
    ui->dxBarButton11->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TForm1::FormCreate() {
    // Centred on the desktop.
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    state_.NoDataPage = "<center><h3>Нет данных для отображения </h3></center>";
    setScheme(rememberedColorScheme());
    state_.AutoScrollNode = 0;
    state_.BrowseTheme = 1;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) FormShow();
}

void TForm1::FormShow() {
    if (shown_) return;
    shown_ = true;
    // Steps 4 and 8, the theme pass and the rows, were read in one state of the
    // bank while the window was being built; the bank is free again from here on.
    // A bank that may not be written keeps its stored counts.
    state_.CountsWritten = readAhead_->take(mem_);
    readAhead_.reset();
    // 1. Information records by position.
    const auto settings = DatMod->readSettings();
    auto setting = [&](int position) { return QString::fromStdString(settings[static_cast<size_t>(position - 1)]); };
    setWindowTitle(setting(2));
    AboutBox->setBankTexts(setting(3), setting(4));
    sb_->setText(4, "Данные экзамена от " + setting(5));
    ui->dxBarButtonOpen->setText(setting(6));
    ui->dxBarButtonOpen->setToolTip(setting(6));
    ui->dxBarButtonOpen->setWhatsThis(setting(6));
    // 2.
    mem_.TbVoprosi000.reopen();
    test_->hideResults();
    mem_.TbVoprosi(1).reopen();
    // 3.
    state_.selectTrainingTheme(1);
    // 5.
    search_->fillThemeChecklist();
    // 6.
    learning_->buildTree();
    bank::fillTreeTable(mem_);
    // 7.
    state_.TestThemeCount = mem_.ThemeQuestionCount(1);
    training_->prepareLabels();
    // Theme 1's tables now, for the training page; the other themes' tables and the
    // list of all questions when first used.
    bank::planThemeTables(mem_);
    state_.DataChangeOn = false;
    bank::VoprosiTb(mem_, 1, 0, mem_.ThemeQuestionCount(1) - 1);
    state_.DataChangeOn = true;
    // The candidate's record of this bank, before the pages show anything of it.
    progress_->open(mem_);
    // 9.
    training_->fillThemeList();
    test_->fillThemeList();
    training_->fillQuestionList();
    // 10.
    test_->prepareRun();
    // 11. The search page lists the ticked themes when it is first opened.
    search_->listWhenFirstOpened();
    training_->cxButton2Click();
    // 12.
    learning_->CreatPanal1();
    search_->CreatPanal2();
    // 13.
    learning_->selectFirstNode();
    learning_->showProgressMarks();
    // The study plan beside "Мой прогресс" on "Главная".
    auto* home = static_cast<QHBoxLayout*>(ui->RibbonTabHome->layout());
    study_ = setUpStudyPlan(*this, *home, home->indexOf(findChild<QGroupBox*>("dxRibbonGroupProgress")) + 1,
                            *progress_, mem_, QString::fromStdString(state_.DataFolder), test_);
    // Themes past the 14 slots, a store that cannot be used and answers waiting to
    // be written are said in the status bar; the program goes on either way.
    themesNote_ = QString::fromStdString(hiddenThemesNote(mem_.bankThemes, mem_.loadedThemes));
    showStatusNotes();
    connect(progress_, &ProgressKeeper::problemChanged, this, &TForm1::showStatusNotes);
    connect(&results_->outbox(), &ResultsOutbox::noteChanged, this, &TForm1::showStatusNotes);
    // Results an earlier run could not send go now.
    results_->outbox().sendWaiting();
}

void TForm1::showStatusNotes() {
    QStringList notes;
    for (const QString& note : {themesNote_, progress_->problem(), results_->outbox().note()})
        if (!note.isEmpty()) notes << note;
    sb_->setText(5, notes.join("  ·  "));
}

namespace {
// A large button in a group of its own on a ribbon tab, at `position` in the tab's row.
QToolButton* addRibbonGroup(QWidget* tab, int position, const QString& title, const char* groupName,
                            const char* buttonName, const QString& text, const QString& hint, const QIcon& icon) {
    auto* group = new QGroupBox(title);
    group->setObjectName(groupName);
    group->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* button = new QToolButton;
    button->setObjectName(buttonName);
    button->setText(text);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(72, 56);
    button->setIcon(icon);
    layout->addWidget(button);
    static_cast<QHBoxLayout*>(tab->layout())->insertWidget(position, group);
    return button;
}
}  // namespace

// "Мой прогресс" on the ribbon's "Главная", in a group of its own.
void TForm1::addProgressButton() {
    const int afterQuestions = ui->RibbonTabHome->layout()->indexOf(ui->dxRibbonGroupQuestions) + 1;
    QToolButton* button = addRibbonGroup(ui->RibbonTabHome, afterQuestions, "Прогресс", "dxRibbonGroupProgress",
                                         "dxBarButtonProgress", "Мой прогресс",
                                         "Мой прогресс: что я знаю по темам и сколько занимался (Ctrl+P)",
                                         style()->standardIcon(QStyle::SP_FileDialogInfoView));
    connect(button, &QToolButton::clicked, this, &TForm1::showProgressView);
    // The window's key, not the button's: it works from every ribbon tab and opens at once.
    auto* key = new QShortcut(QKeySequence("Ctrl+P"), this);
    connect(key, &QShortcut::activated, this, &TForm1::showProgressView);
    connect(test_, &TestPage::examRunningChanged, this, &TForm1::examRunningChanged);
}

// A running test hides its score: the progress record and the tree's marks would
// show the answers just given, so they wait for the end of the test.
void TForm1::examRunningChanged(bool running) {
    auto* button = findChild<QToolButton*>("dxBarButtonProgress");
    button->setEnabled(!running);
    button->setToolTip(running ? kProgressDuringTest
                               : "Мой прогресс: что я знаю по темам и сколько занимался (Ctrl+P)");
    if (running && progressView_) progressView_->hide();
    learning_->setProgressMarksHidden(running);
}

// "Открыть базу…" on the ribbon's "Главная", first, in a group of its own.
void TForm1::addOpenBankButton() {
    QToolButton* button = addRibbonGroup(ui->RibbonTabHome, 0, "База", "dxRibbonGroupBank", "dxBarButtonOpenBank",
                                         "Открыть базу…", "Открыть другую базу вопросов (Ctrl+O)",
                                         style()->standardIcon(QStyle::SP_DialogOpenButton));
    connect(button, &QToolButton::clicked, this, &TForm1::openBankAsked);
    auto* key = new QShortcut(QKeySequence::Open, this);
    connect(key, &QShortcut::activated, this, &TForm1::openBankAsked);
}

// "Сервер результатов" on the ribbon's "Настройки": where finished tests go.
void TForm1::addResultsServerButton() {
    const int afterSchemes = ui->RibbonTabSettings->layout()->indexOf(ui->dxRibbonGroupScheme) + 1;
    QToolButton* button = addRibbonGroup(ui->RibbonTabSettings, afterSchemes, "Результаты", "dxRibbonGroupResults",
                                         "dxBarButtonResultsServer", "Сервер результатов",
                                         "Сервер результатов: куда отправлять результаты тестов",
                                         style()->standardIcon(QStyle::SP_DriveNetIcon));
    connect(button, &QToolButton::clicked, this, [this] { results_->editServer(this); });
}

// The question pages of learning and search, and the question and answers of
// training and the test, grow and shrink together; the status bar says how far.
void TForm1::setUpZoom() {
    zoom_ = new PageZoom(this);
    zoom_->addPage(learning_->view());
    zoom_->addPage(search_->view());
    for (QWidget* text : training_->zoomedTexts() + test_->zoomedTexts()) zoom_->addText(text);
    connect(zoom_, &PageZoom::changed, this, [this](int percent) { ui->SB->showMessage(PageZoom::message(percent), 3000); });
}

void TForm1::showProgressView() {
    if (test_->examRunning()) {
        ui->SB->showMessage(kProgressDuringTest, 8000);
        return;
    }
    if (!progress_->isOpen()) return;
    if (!progressView_) {
        progressView_ = new ProgressDialog(*progress_, mem_, this);
        if (study_) addReadinessPanel(*progressView_, *study_, mem_);
    }
    progressView_->refresh();
    progressView_->show();
    progressView_->raise();
    progressView_->activateWindow();
}

void TForm1::setScheme(const QString& name) {
    applyColorScheme(name);
    const std::pair<const char*, QToolButton*> buttons[] = {
        {"Black", ui->dxBarLargeButtonBlackScheme},
        {"Seven", ui->dxBarLargeButtonBlueScheme},
        {"TheAsphaltWorld", ui->dxBarLargeButtonSilverScheme},
        {"Contrast", ui->dxBarLargeButtonContrastScheme},
    };
    for (const auto& [scheme, button] : buttons)
        if (scheme == currentColorScheme()) button->setChecked(true);
    sb_->repaint();
}

// A scheme the candidate chooses is the one the next start opens in.
void TForm1::chooseScheme(const QString& name) {
    setScheme(name);
    rememberColorScheme(currentColorScheme());
}

void TForm1::dxBarButtonOpenClick() { ui->cxPageControl1->setCurrentIndex(0); }
void TForm1::dxBarLargeButtonBlackSchemeClick() { chooseScheme("Black"); }
void TForm1::dxBarLargeButtonBlueSchemeClick() { chooseScheme("Seven"); }
void TForm1::dxBarLargeButtonSilverSchemeClick() { chooseScheme("TheAsphaltWorld"); }
void TForm1::dxBarLargeButtonContrastSchemeClick() { chooseScheme("Contrast"); }

void TForm1::dxBarLargeButton10Click() {
    const bool visible = !ui->dxBarQuickAccess->isVisibleTo(this);
    ui->dxBarQuickAccess->setVisible(visible);
    ui->dxBarLargeButton10->setChecked(visible);
    ui->dxBarLargeButton8->setEnabled(visible);
    ui->dxBarLargeButton9->setEnabled(visible);
}

void TForm1::dxBarLargeButton8Click() { placeQuickAccess(true); }
void TForm1::dxBarLargeButton9Click() { placeQuickAccess(false); }

void TForm1::placeQuickAccess(bool aboveRibbon) {
    auto* layout = static_cast<QVBoxLayout*>(ui->centralwidget->layout());
    layout->removeWidget(ui->dxBarQuickAccess);
    const int ribbonAt = layout->indexOf(ui->Ribbon);
    layout->insertWidget(aboveRibbon ? ribbonAt : ribbonAt + 1, ui->dxBarQuickAccess);
    ui->dxBarLargeButton8->setChecked(aboveRibbon);
    ui->dxBarLargeButton9->setChecked(!aboveRibbon);
}

void TForm1::showRibbonMenu(const QPoint& pos) {
    QMenu menu(this);
    const bool above = ui->dxBarLargeButton8->isChecked();
    QAction* place = menu.addAction(above ? "Разместить панель быстрого доступа под лентой"
                                          : "Разместить панель быстрого доступа над лентой");
    connect(place, &QAction::triggered, this, [this, above] { placeQuickAccess(!above); });
    QAction* exitItem = menu.addAction("Кнопка «Выход» на панели быстрого доступа");
    exitItem->setCheckable(true);
    exitItem->setChecked(ui->dxBarButton11->isVisibleTo(this));
    connect(exitItem, &QAction::toggled, ui->dxBarButton11, &QWidget::setVisible);
    QAction* newItem = menu.addAction("Кнопка «Обучение» на панели быстрого доступа");
    newItem->setCheckable(true);
    newItem->setChecked(ui->dxBarButton2->isVisibleTo(this));
    connect(newItem, &QAction::toggled, ui->dxBarButton2, &QWidget::setVisible);
    menu.addSeparator();
    QWidget* pageArea = ui->Ribbon->currentWidget();
    QAction* minimise = menu.addAction("Свернуть ленту");
    minimise->setCheckable(true);
    minimise->setChecked(ui->Ribbon->maximumHeight() < 60);
    connect(minimise, &QAction::toggled, this, [this, pageArea](bool on) {
        ui->Ribbon->setMaximumHeight(on ? ui->Ribbon->tabBar()->sizeHint().height() : QWIDGETSIZE_MAX);
        Q_UNUSED(pageArea);
    });
    menu.exec(ui->Ribbon->mapToGlobal(pos));
}

void TForm1::dxBarButtonExitClick() { AboutBox->exec(); }
void TForm1::dxBarButton11Click() { close(); }
void TForm1::dxBarButton2Click() { ui->cxPageControl1->setCurrentIndex(0); }

void TForm1::cxPageControl1Change() {
    if (ui->cxPageControl1->currentWidget() == ui->cxTabSheet4) search_->listIfPending();
    sb_->setText(1, "--");
    sb_->setText(3, "--");
}

}  // namespace runner
