/*
 * Runs the training page: choosing a theme and an order starts the session on that theme's table,
 * and every change of that table redraws the question, its answers, the picture, the navigation
 * buttons and the number list. The session is the data source: its change listener drives
 * DSVoprosi1DataChange, which reads the current question and resets the answer board and the
 * answer panels. A chosen answer goes to the board for a mark; when the session records it as the
 * first mark, the statistics labels and the candidate's progress record are updated. A timer steps
 * through the table, revealing each answer in turn, for auto-advance.
 */
#include "training_page.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>

#include "columns_fitted_when_shown.h"
#include "image_window.h"
#include "progress_keeper.h"
#include "render/markup.h"
#include "status_panels.h"
#include "scheme_colours.h"
#include "theme_figures_delegate.h"
#include "theme_progress_panel.h"
#include "training_answer_panel.h"
#include "training_grid_model.h"
#include "training_icons.h"
#include "fitted_picture.h"
#include "ui_training_page.h"

namespace runner {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// "5 секунд" … "60 секунд": item i ticks every 5 × (i + 1) seconds.
int tickInterval(int item) { return 5000 * (item + 1); }

// Text of the results grid's mark column, paired with trainingMarkIcon of the same vern; any value
// other than 1 or 2 reads as not answered.
QString resultText(int vern) {
    if (vern == 1) return "Верно";
    if (vern == 2) return "Не верно";
    return "Ответ";
}

// Watches the order list's drop-down: closing it restarts training like a
// choice does, unless the closing came with a choice (which restarts already).
class DropDownCloseWatch : public QObject {
public:
    DropDownCloseWatch(QComboBox* combo, std::function<void()> closedWithoutChoice)
        : QObject(combo), closed_(std::move(closedWithoutChoice)) {
        // The filter goes on the popup's window, because that window is what shows and hides as
        // the list drops down and closes.
        combo->view()->window()->installEventFilter(this);
        // The flag tells the deferred check below that this close came with a choice.
        connect(combo, &QComboBox::activated, this, [this] { chosen_ = true; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A fresh opening clears any flag left from before.
        if (event->type() == QEvent::Show) chosen_ = false;
        if (event->type() == QEvent::Hide) {
            // A choice is announced only after the drop-down has closed.
            QTimer::singleShot(0, this, [this] {
                // After the zero-delay wait, a choice has already set the flag and restarted
                // training through its own handler; only a close without one calls closed_. The
                // flag is then cleared for the next opening.
                if (!chosen_) closed_();
                chosen_ = false;
            });
        }
        // The event is passed on unchanged: the watch only observes.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> closed_;
    bool chosen_ = false;
};

}  // namespace

TrainingPage::TrainingPage(RunnerContext& ctx, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TrainingPage>()), ctx_(ctx), session_(ctx.mem, ctx.state) {
    ui->setupUi(this);
    setObjectName("TrainingPage");
    // The picture box is made in code and put into the layout setupUi built; its group stays
    // hidden until a question has a picture.
    Image1 = new FittedPicture;
    Image1->setMinimumSize(120, 90);
    Image1->setObjectName("Image1");
    Image1->setToolTip("Для просмотра нажать 2 раза");
    ui->pictureLayout->addWidget(Image1);
    ui->GroupBox1->hide();
    ui->pageSplitter->setStretchFactor(0, 3);
    ui->pageSplitter->setStretchFactor(1, 2);
    ui->pageSplitter->setSizes({600, 360});
    ui->CBVopr->setCompleter(nullptr);  // numbers are typed whole, not completed

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // 5000 ms equals tickInterval(0), the first item of the interval list.
    Timer1->setInterval(5000);

    // Built before the session's table is attached, so the models and panels exist whenever the
    // session reports a change.
    buildAnswerPanels();
    buildGrids();
    prepareNavigation();
    connectHandlers();
    // Every kind of table change, scrolls included, redraws the question.
    session_.listen([this](bank::TableChange) { DSVoprosi1DataChange(); });
    // "Сначала ошибки" orders the theme by the candidate's record.
    session_.setStatusSource([this](int k) { return ctx_.progress.statuses(k); });
    // The theme list shows each theme's figures under its title.
    ui->CBTema->setItemDelegate(new ThemeFiguresDelegate(ui->CBTema));
    progressPanel_ = new ThemeProgressPanel;
    // The panel spans four rows of column 3 in the statistics layout.
    ui->statsLayout->addWidget(progressPanel_, 0, 3, 4, 1);
    connect(&ctx_.progress, &ProgressKeeper::changed, this, &TrainingPage::showProgress);
    // The page starts on theme 1's table, as the loading leaves it.
    session_.attach(&ctx_.mem.TbVoprosi(1));
}

TrainingPage::~TrainingPage() {
    // The bank's tables go before the window's children do: nothing may reach them now.
    Timer1->stop();
    // Cutting the selection models off keeps a selection change during teardown from calling
    // setRecNo on the table.
    ui->cxGrid1->selectionModel()->disconnect();
    ui->cxGrid5->selectionModel()->disconnect();
    session_.abandonTable();
}

void TrainingPage::buildAnswerPanels() {
    for (int j = 1; j <= AnswerBoard::kAnswers; ++j) {
        auto* panel = new TrainingAnswerPanel(j);
        panel->hide();
        ui->answersLayout->addWidget(panel);
        // Panel j is stored at element j − 1, which is where answerPanel(j) looks.
        panels_[static_cast<size_t>(j - 1)] = panel;
        connect(panel, &TrainingAnswerPanel::chosen, this, &TrainingPage::chooseAnswer);
        // Keys 1 … 6 (also on the number pad) choose the answer with that number.
        for (auto keys : {QKeySequence(Qt::Key_0 + j), QKeySequence(Qt::KeypadModifier | (Qt::Key_0 + j))}) {
            auto* key = new QShortcut(keys, this);
            // The key goes through chooseAnswer, which ignores a number whose panel is hidden.
            connect(key, &QShortcut::activated, this, [this, j] { chooseAnswer(j); });
        }
    }
    // The stretch keeps the panels packed at the top.
    ui->answersLayout->addStretch(1);
    // The answer area stays hidden until a question is shown.
    ui->PanOtvTest->hide();
}

QList<QWidget*> TrainingPage::zoomedTexts() const {
    QList<QWidget*> texts{ui->Memo1};
    for (TrainingAnswerPanel* panel : panels_) texts << panel->memo();
    return texts;
}

void TrainingPage::buildGrids() {
    using Rec = bank::QuestionRecord;
    // Wraps a field getter as a column function that answers only the display role; every other
    // role gets an empty value and the view's default look.
    auto text = [](auto field) {
        return [field](const Rec& r, int role) -> QVariant {
            return role == Qt::DisplayRole ? QVariant(field(r)) : QVariant();
        };
    };
    questionsModel_ = new TrainingGridModel(
        session_,
        {{"№ Вопроса", text([](const Rec& r) { return r.NumVopr1; })},
         {"Вопрос", text([](const Rec& r) { return qs(render::shownPreview(r.Vopr)); })},
         {"Кол. Ответов", text([](const Rec& r) { return qs(r.Kolotv); })},
         {"Ответ", text([](const Rec& r) { return qs(r.Otv); })}},
        this);
    resultsModel_ = new TrainingGridModel(
        session_,
        {{"№", text([](const Rec& r) { return r.id; })},
         {"Тема-Вопр.", text([](const Rec& r) { return qs(r.tem_vop); })},
         {"Результат",
          [](const Rec& r, int role) -> QVariant {
              // Built once on first use and shared by every later cell; a vern outside 0 to 2
              // falls back to the not-answered icon.
              static const std::array<QIcon, 3> icons{trainingMarkIcon(0), trainingMarkIcon(1), trainingMarkIcon(2)};
              if (role == Qt::DisplayRole) return resultText(r.vern);
              if (role == Qt::DecorationRole) return icons[static_cast<size_t>(r.vern >= 0 && r.vern <= 2 ? r.vern : 0)];
              return {};
          }}},
        this);
    // Both grids follow the same session cursor, so a row selected in either one moves the other
    // as well.
    linkGridToCursor(ui->cxGrid1, questionsModel_, session_);
    linkGridToCursor(ui->cxGrid5, resultsModel_, session_);
    for (QTableView* grid : {ui->cxGrid1, ui->cxGrid5}) {
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(22);
        grid->setWordWrap(false);
        grid->setAlternatingRowColors(true);
        grid->horizontalHeader()->setHighlightSections(false);
    }
    fitColumnsWhenShown(ui->cxGrid1, 1);
    fitColumnsWhenShown(ui->cxGrid5, 2);
}

void TrainingPage::prepareNavigation() {
    struct Nav {
        QPushButton* button;
        NavGlyph glyph;
        const char* hint;
        QKeySequence keys;
    };
    const Nav buttons[] = {
        {ui->BitBtn1, NavGlyph::First, "Первый вопрос", QKeySequence("Ctrl+Home")},
        {ui->BitBtn2, NavGlyph::Prior, "Предыдущий вопрос", QKeySequence("Ctrl+Left")},
        {ui->BitBtn5, NavGlyph::Reveal, "Показать правильный ответ", QKeySequence("Ctrl+Space")},
        {ui->BitBtn3, NavGlyph::Next, "Следующий вопрос", QKeySequence("Ctrl+Right")},
        {ui->BitBtn4, NavGlyph::Last, "Последний вопрос", QKeySequence("Ctrl+End")},
    };
    for (const auto& b : buttons) {
        setSchemeIcon(b.button, [glyph = b.glyph](const QPalette& palette) { return navigationIcon(glyph, palette); });
        b.button->setIconSize(QSize(24, 24));
        b.button->setMinimumSize(44, 32);
        // A shortcut of its own rather than the button's: that one clicks only
        // after its press animation, this one at once (and only when enabled).
        auto* key = new QShortcut(b.keys, this);
        connect(key, &QShortcut::activated, b.button, [button = b.button] {
            if (button->isEnabled()) button->click();
        });
        // The hint followed by the keys in the platform's own notation, such as "Первый вопрос
        // (Ctrl+Home)".
        b.button->setToolTip(QString("%1 (%2)").arg(b.hint, b.keys.toString(QKeySequence::NativeText)));
        // An arrow says nothing to a screen reader, which otherwise names the button by its group.
        b.button->setAccessibleName(b.hint);
    }
}

void TrainingPage::connectHandlers() {
    // A new theme and a new order both restart training through the same handler.
    connect(ui->CBTema, &QComboBox::activated, this, &TrainingPage::CBTemaPropertiesChange);
    connect(ui->CBForm, &QComboBox::activated, this, &TrainingPage::CBTemaPropertiesChange);
    // The watch is parented to the combo, which owns it.
    new DropDownCloseWatch(ui->CBForm, [this] { CBTemaPropertiesChange(); });
    connect(ui->CBVopr, &QComboBox::activated, this, &TrainingPage::CBVoprPropertiesChange);
    // Typing a number and pressing Enter jumps too, not only picking one from the list.
    connect(ui->CBVopr->lineEdit(), &QLineEdit::returnPressed, this, &TrainingPage::CBVoprPropertiesChange);
    // A new interval item sets the timer's period.
    connect(ui->cxComboBox1, &QComboBox::currentIndexChanged, this, &TrainingPage::cxComboBox1PropertiesChange);
    connect(ui->cxComboBox1, &QComboBox::activated, this, &TrainingPage::CBVoprPropertiesChange);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TrainingPage::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TrainingPage::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TrainingPage::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TrainingPage::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TrainingPage::BitBtn5Click);
    connect(ui->cxButton1, &QPushButton::clicked, this, &TrainingPage::cxButton1Click);
    connect(ui->cxButton2, &QPushButton::clicked, this, &TrainingPage::cxButton2Click);
    connect(ui->cxButton5, &QPushButton::clicked, this, &TrainingPage::cxButton5Click);
    connect(Timer1, &QTimer::timeout, this, &TrainingPage::Timer1Timer);
    connect(Image1, &FittedPicture::doubleClicked, this, &TrainingPage::Image1DblClick);
}

void TrainingPage::prepareLabels() {
    ui->Label3->setText("1");
    ui->Label4->setText("1");
}

void TrainingPage::fillThemeList() {
    ui->CBTema->clear();
    // Slots without a theme of the bank have nothing to train on.
    for (int k = 1; k <= bank::kThemeSlots; ++k)
        if (ctx_.mem.hasTheme(k)) ui->CBTema->addItem(qs(ctx_.mem.ThemeTitle(k)));
    if (ui->CBTema->count() == 0) {
        // No theme at all: no theme number, no question number, nothing to count.
        showNoQuestion();
        ui->Memo1->setPlainText("В базе нет ни одной темы");
        ui->Label3->setText("-");
        ui->cxGroupBox8->setTitle("Статистика ответов");
        return;
    }
    // setCurrentIndex does not emit activated, so the handler is called directly.
    ui->CBTema->setCurrentIndex(0);
    CBTemaPropertiesChange();
}

namespace {
// "1" … "n" for the question list, added in one step: one by one costs a model
// insert per question on a theme of thousands.
QStringList questionNumbers(int n) {
    QStringList numbers;
    numbers.reserve(n);
    for (int i = 1; i <= n; ++i) numbers.append(QString::number(i));
    return numbers;
}
}  // namespace

void TrainingPage::fillQuestionList() {
    // Blocked while refilled, so clearing and selecting do not each jump; the handler runs once at
    // the end.
    const QSignalBlocker quiet(ui->CBVopr);
    ui->CBVopr->clear();
    // Counts theme 1, whose table start-up leaves attached.
    ui->CBVopr->addItems(questionNumbers(ctx_.mem.ThemeQuestionCount(1)));
    // A theme without questions leaves nothing to select.
    if (ui->CBVopr->count() == 0) return;
    ui->CBVopr->setCurrentIndex(0);
    CBVoprPropertiesChange();
}

void TrainingPage::CBTemaPropertiesChange() {
    const int row = ui->CBTema->currentIndex();
    if (row < 0) return;
    const int k = row + 1;
    const int n = ctx_.mem.ThemeQuestionCount(k);
    const int order = ui->CBForm->currentIndex();
    // Order items 0 to 3 map straight onto TrainingOrder; any other index, such as -1 with nothing
    // selected, falls back to Ascending.
    session_.beginTheme(k, order >= 0 && order <= 3 ? static_cast<TrainingOrder>(order) : TrainingOrder::Ascending);
    ui->Label3->setText(QString::number(k));
    ui->Label4->setText("1");
    ui->cxGroupBox8->setTitle(QString("Статистика ответов. Тема - %1").arg(k));
    {
        const QSignalBlocker quiet(ui->CBVopr);
        ui->CBVopr->clear();
        ui->CBVopr->addItems(questionNumbers(n));
        // An empty theme gets -1, so no item is selected.
        ui->CBVopr->setCurrentIndex(n > 0 ? 0 : -1);
    }
    session_.showFirst();
    // With no rows the page is redrawn by hand, which then shows the no-question state.
    if (session_.isEmpty()) DSVoprosi1DataChange();
    Testreiting();
    showProgress();
}

void TrainingPage::showProgress() {
    for (int row = 0; row < ui->CBTema->count(); ++row) {
        // List row r holds theme r + 1.
        const progress::ThemeSummary s = ctx_.progress.summary(row + 1);
        // The tooltip is the title, then a second line with answered, question count, right at
        // last answer and that as a percentage.
        ui->CBTema->setItemData(row,
                                QString("%1\nОтвечено %2 из %3, верно при последнем ответе %4 (%5 %)")
                                    .arg(ui->CBTema->itemText(row))
                                    .arg(s.answered)
                                    .arg(s.questions)
                                    .arg(s.right)
                                    .arg(s.percentRight()),
                                Qt::ToolTipRole);
        // The delegate draws these figures under the title from FiguresRole.
        ui->CBTema->setItemData(row, ThemeFiguresDelegate::figures(s), ThemeFiguresDelegate::FiguresRole);
    }
    progressPanel_->showSummary(ctx_.progress.summary(ui->CBTema->currentIndex() + 1));
}

void TrainingPage::DSVoprosi1DataChange() {
    // While DataChangeOn is off, no table change redraws the page.
    if (!ctx_.state.DataChangeOn) return;
    const auto* table = session_.table();
    // A record in edit is not redrawn, so the answer looks stay as they are.
    if (table && table->isEditing()) return;
    const auto q = session_.currentQuestion();
    if (!q) {
        showNoQuestion();
        return;
    }
    const QString number = qs(q->number);
    selectQuestionItem(number);
    // Label8 shows the number of questions in the table.
    ui->Label8->setText(QString::number(table->count()));
    // Status bar panel 1 gets the theme number, panel 3 the question number.
    ctx_.SB.setText(1, ui->Label3->text());
    ctx_.SB.setText(3, number);

    // From the position and the count, navigationFor decides which of first, prior, next and last
    // make sense here.
    const NavigationState nav = navigationFor(table->recNo(), table->count());
    ui->BitBtn1->setEnabled(nav.first);
    ui->BitBtn2->setEnabled(nav.prior);
    ui->BitBtn3->setEnabled(nav.next);
    ui->BitBtn4->setEnabled(nav.last);
    ui->BitBtn5->setEnabled(true);

    ui->PanOtvTest->hide();
    // The board starts a new question from its correct answer, dropping any earlier choice.
    board_.showQuestion(q->correct);
    for (auto* panel : panels_) {
        panel->setLook(AnswerLook::Plain);
        // Every panel is cleared and hidden, so a question with fewer answers shows nothing of the
        // last one's.
        panel->setAnswerText(QString());
        panel->hide();
    }
    ui->Memo1->setPlainText(qs(render::shownText(q->text)));
    ui->Label4->setText(number);
    TrainingPictureName = q->picture;
    // A picture that cannot be loaded says so in its box; the question stays whole.
    if (q->hasPicture) {
        ui->GroupBox1->show();
        Image1->load(qs(ctx_.state.DataFolder), qs(TrainingPictureName));
    } else {
        ui->GroupBox1->hide();
    }
    ui->GroupBox2->setTitle("Вопрос № " + number);
    // Panels 1 to answerCount are filled from answers[j − 1], only when the question shows its
    // answers.
    if (q->answersShown())
        for (int j = 1; j <= q->answerCount; ++j) {
            answerPanel(j)->setAnswerText(qs(render::shownText(q->answers[static_cast<size_t>(j - 1)])));
            answerPanel(j)->show();
        }
    // The area is shown only once its content is in place.
    ui->PanOtvTest->show();
}

// An empty theme has no question to show or answer: the page says so plainly
// instead of keeping the last theme's question on screen.
void TrainingPage::showNoQuestion() {
    ui->PanOtvTest->hide();
    board_.showQuestion(0);
    for (auto* panel : panels_) {
        panel->setLook(AnswerLook::Plain);
        panel->hide();
    }
    ui->Memo1->setPlainText("В этой теме нет вопросов");
    ui->GroupBox2->setTitle("Вопрос №");
    ui->GroupBox1->hide();
    ui->Label4->setText("-");
    ui->Label8->setText("0");
    TrainingPictureName.clear();
    // All five navigation buttons are off: there is nothing to move through or reveal.
    for (auto* b : {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5}) b->setEnabled(false);
}

void TrainingPage::selectQuestionItem(const QString& number) {
    const QSignalBlocker quiet(ui->CBVopr);
    // "7" selects item 6; a number outside the list, or text that is not a number (toInt gives 0,
    // so -1), is put in the edit field as it stands.
    const int item = number.toInt() - 1;
    if (item >= 0 && item < ui->CBVopr->count()) ui->CBVopr->setCurrentIndex(item);
    else ui->CBVopr->setEditText(number);
}

void TrainingPage::showLooks() {
    // Each panel takes its look from the board by its own number.
    for (auto* panel : panels_) panel->setLook(board_.look(panel->number()));
}

void TrainingPage::chooseAnswer(int j) {
    // Only an answer on screen can be chosen (by click or by its key).
    if (!ui->PanOtvTest->isVisibleTo(this) || !answerPanel(j)->isVisibleTo(this)) return;
    // A mark of 0 changes nothing further; statistics and the record are updated only when
    // recordFirstMark accepts the mark.
    const int mark = board_.choose(j);
    showLooks();
    if (mark == 0 || !session_.recordFirstMark(mark)) return;
    Testreiting();
    // The first answer goes into the candidate's record too (mark 1 is right).
    ctx_.progress.recordKey(session_.table()->current().id_tem_vop, mark == 1, progress::Source::Training);
}

void TrainingPage::BitBtn1Click() {
    // Each button just moves the session table's cursor; the redraw comes from the change
    // listener.
    if (auto* t = session_.table()) t->first();
}
void TrainingPage::BitBtn2Click() {
    if (auto* t = session_.table()) t->prior();
}
void TrainingPage::BitBtn3Click() {
    if (auto* t = session_.table()) t->next();
}
void TrainingPage::BitBtn4Click() {
    if (auto* t = session_.table()) t->last();
}

void TrainingPage::BitBtn5Click() {
    // An empty theme has no answer to reveal.
    if (session_.isEmpty()) return;
    board_.reveal();
    showLooks();
}

void TrainingPage::CBVoprPropertiesChange() {
    // Anything but a question number of this theme leaves the page where it is.
    session_.goToQuestion(ui->CBVopr->currentText().toStdString());
}

void TrainingPage::cxButton1Click() {
    if (auto* t = session_.table()) t->first();
    // Auto-advance starts from the first question: the timer starts, the buttons swap their
    // enabled state and the first answer is revealed at once.
    Timer1->start();
    ui->cxButton2->setEnabled(true);
    ui->cxButton1->setEnabled(false);
    BitBtn5Click();
}

void TrainingPage::cxButton2Click() {
    Timer1->stop();
    ui->cxButton1->setEnabled(true);
    ui->cxButton2->setEnabled(false);
}

void TrainingPage::Timer1Timer() {
    auto* t = session_.table();
    // The tick after a step past the last row ends the show; the last question stays.
    if (!t || t->eof()) cxButton2Click();
    if (t) t->next();
    // Each tick reveals the answer of the question just reached.
    BitBtn5Click();
}

void TrainingPage::cxComboBox1PropertiesChange() {
    const int item = ui->cxComboBox1->currentIndex();
    // With nothing selected (-1) the interval stays as it was.
    if (item >= 0) Timer1->setInterval(tickInterval(item));
}

void TrainingPage::Image1DblClick() {
    // A question without a picture has nothing to open.
    if (TrainingPictureName.empty()) return;
    // The name is stored in the shared state before the picture window opens.
    ctx_.state.PictureFileName = TrainingPictureName;
    ctx_.imageWindow.showPicture(qs(ctx_.state.DataFolder), qs(TrainingPictureName));
}

void TrainingPage::cxButton5Click() {
    // After the marks are cleared an empty theme is redrawn by hand, and the statistics are shown
    // again.
    session_.resetMarks();
    if (session_.isEmpty()) DSVoprosi1DataChange();
    Testreiting();
}

void TrainingPage::Testreiting() {
    // Right, wrong and the percentage go to Label12, Label11 and Label14.
    const TrainingFigures f = session_.figures();
    ui->Label12->setText(QString::number(f.right));
    ui->Label11->setText(QString::number(f.wrong));
    ui->Label14->setText(QString::number(f.percent));
}

}  // namespace runner
