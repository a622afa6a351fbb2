/*
 * Runs today's lesson in one window. A stacked widget holds a question page and a summary page,
 * and the constructor opens on whichever fits the lesson's state. Each question is fetched from
 * the bank by theme and number, then written into the title, text, picture and answer panels with
 * plain looks. A choice goes through the AnswerBoard, which sets the panels' looks. Once the
 * lesson takes the answer, it goes into the progress record and Далее is enabled. goOn then moves
 * the lesson on, and it swaps in the summary when nothing is left.
 */
#include "lesson_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "bank/memory_bank.h"
#include "fitted_picture.h"
#include "progress/calibration.h"
#include "progress_keeper.h"
#include "study_keeper.h"
#include "training_answer_panel.h"

namespace runner {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

// A label's font, bold and larger by `factor`.
void emphasise(QLabel* label, double factor, bool bold) {
    // The size is scaled rather than set, so the label keeps its proportion to the style's font;
    // for example, 10 pt with factor 1.2 becomes 12 pt.
    QFont font = label->font();
    font.setBold(bold);
    font.setPointSizeF(font.pointSizeF() * factor);
    label->setFont(font);
}

QString questionsText(long long n) {
    return QString("%1 %2").arg(n).arg(progress::pluralRu(n, "вопрос", "вопроса", "вопросов"));
}
}  // namespace

LessonDialog::LessonDialog(StudyKeeper& study, ProgressKeeper& progress, const bank::InMemoryBank& mem,
                           const QString& dataFolder, QWidget* parent)
    : QDialog(parent),
      study_(study),
      progress_(progress),
      mem_(mem),
      dataFolder_(dataFolder),
      lesson_(study.today().questions()) {
    setObjectName("LessonDialog");
    setWindowTitle("На сегодня");
    // The dialog frees itself when closed, so no caller may use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(820, 600);
    auto* layout = new QVBoxLayout(this);
    stack_ = new QStackedWidget;
    layout->addWidget(stack_);
    auto* lessonPage = new QWidget;
    auto* summaryPage = new QWidget;
    buildLessonPage(lessonPage);
    buildSummaryPage(summaryPage);
    // The order fixes the indices: 0 is the lesson and 1 the summary, which showsSummary and
    // showSummary rely on.
    stack_->addWidget(lessonPage);
    stack_->addWidget(summaryPage);

    // Keys 1 … 6 (also on the number pad) choose an answer, Enter goes on,
    // wherever the focus is in the window.
    for (int j = 1; j <= AnswerBoard::kAnswers; ++j)
        for (auto keys : {QKeySequence(Qt::Key_0 + j), QKeySequence(Qt::KeypadModifier | (Qt::Key_0 + j))})
            connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, j] { chooseAnswer(j); });
    // Return and both forms of Enter lead to goOn, which on the summary page also closes the
    // dialog.
    for (auto keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                      QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &LessonDialog::goOn);

    // A lesson that is already finished opens straight on the summary, so no question is looked
    // up.
    if (lesson_.finished()) showSummary();
    else showQuestion();
}

void LessonDialog::buildLessonPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    remaining_ = new QLabel;
    remaining_->setObjectName("LessonRemaining");
    emphasise(remaining_, 1.2, true);
    questionTitle_ = new QLabel;
    questionTitle_->setObjectName("LessonQuestionTitle");
    top->addWidget(questionTitle_, 1);
    top->addWidget(remaining_);
    layout->addLayout(top);

    auto* question = new QHBoxLayout;
    auto* textBox = new QGroupBox("Вопрос");
    auto* textLayout = new QVBoxLayout(textBox);
    questionText_ = new QPlainTextEdit;
    questionText_->setObjectName("LessonQuestionText");
    questionText_->setReadOnly(true);
    questionText_->setFocusPolicy(Qt::NoFocus);
    textLayout->addWidget(questionText_);
    question->addWidget(textBox, 3);
    pictureBox_ = new QGroupBox("Рисунок");
    auto* pictureLayout = new QVBoxLayout(pictureBox_);
    picture_ = new FittedPicture;
    picture_->setObjectName("LessonPicture");
    pictureLayout->addWidget(picture_);
    question->addWidget(pictureBox_, 2);
    layout->addLayout(question, 2);

    auto* answers = new QGroupBox("Ответы");
    auto* answersLayout = new QVBoxLayout(answers);
    for (int j = 1; j <= AnswerBoard::kAnswers; ++j) {
        auto* panel = new TrainingAnswerPanel(j);
        panel->hide();
        answersLayout->addWidget(panel);
        // Answers count from 1 and the array from 0, so answer j is held at j − 1.
        panels_[static_cast<std::size_t>(j - 1)] = panel;
        connect(panel, &TrainingAnswerPanel::chosen, this, &LessonDialog::chooseAnswer);
    }
    answersLayout->addStretch(1);
    layout->addWidget(answers, 3);

    auto* bottom = new QHBoxLayout;
    hint_ = new QLabel("1–6 — ответ, Enter — следующий вопрос");
    hint_->setObjectName("LessonHint");
    next_ = new QPushButton("Далее");
    next_->setObjectName("LessonNext");
    next_->setToolTip("Следующий вопрос (Enter)");
    // Enter is left to the shortcuts, so the button does not also act as the dialog's default.
    next_->setAutoDefault(false);
    connect(next_, &QPushButton::clicked, this, &LessonDialog::goOn);
    bottom->addWidget(hint_, 1);
    bottom->addWidget(next_);
    layout->addLayout(bottom);
}

void LessonDialog::buildSummaryPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel("Занятие на сегодня окончено");
    emphasise(title, 1.5, true);
    summary_ = new QLabel;
    summary_->setObjectName("LessonSummary");
    emphasise(summary_, 1.25, false);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setAccessibleName("Итог занятия");
    close_ = new QPushButton("Закрыть");
    close_->setObjectName("LessonClose");
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addStretch(1);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(summary_, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(close_, 0, Qt::AlignHCenter);
    layout->addStretch(2);
}

std::pair<int, int> LessonDialog::currentQuestion() const {
    // A finished lesson gives {0, 0}. Otherwise the study shape maps the lesson's position to a
    // theme and a number within it.
    if (lesson_.finished()) return {0, 0};
    return study_.shape().questionAt(lesson_.current());
}

bool LessonDialog::showsSummary() const { return stack_->currentIndex() == 1; }

void LessonDialog::showQuestion() {
    const auto [k, i] = currentQuestion();
    const runner::TrainingQuestion q = progress::lessonQuestion(mem_, k, i);
    questionTitle_->setText(QString("Тема %1. %2 — вопрос № %3").arg(k).arg(qs(mem_.ThemeTitle(k)), qs(q.number)));
    questionText_->setPlainText(qs(q.text));
    pictureBox_->setVisible(q.hasPicture);
    if (q.hasPicture) picture_->load(dataFolder_, qs(q.picture));
    // The board is told the right answer before any choice, so choose can mark both the chosen and
    // the right panel.
    board_.showQuestion(q.correct);
    for (int j = 1; j <= AnswerBoard::kAnswers; ++j) {
        TrainingAnswerPanel* panel = panels_[static_cast<std::size_t>(j - 1)];
        // A panel shows only if the question shows answers at all and j is within its count. With
        // answerCount 3, panels 4–6 are emptied and hidden, and chooseAnswer then ignores keys
        // 4–6.
        const bool shown = q.answersShown() && j <= q.answerCount;
        panel->setAnswerText(shown ? qs(q.answers[static_cast<std::size_t>(j - 1)]) : QString());
        panel->setLook(AnswerLook::Plain);
        panel->setVisible(shown);
    }
    // Далее stays off until an answer is taken, and goOn also refuses while lesson_.next() fails.
    next_->setEnabled(false);
    showRemaining();
}

void LessonDialog::showLooks() {
    for (int j = 1; j <= AnswerBoard::kAnswers; ++j) panels_[static_cast<std::size_t>(j - 1)]->setLook(board_.look(j));
}

void LessonDialog::showRemaining() { remaining_->setText(QString("Осталось на сегодня: %1").arg(lesson_.remaining())); }

void LessonDialog::chooseAnswer(int j) {
    // Keys pressed on the summary, after the end, or for a hidden panel do nothing.
    if (showsSummary() || lesson_.finished() || !panels_[static_cast<std::size_t>(j - 1)]->isVisibleTo(this)) return;
    // A mark of 0 counts no answer, 1 is right and any other value is wrong. The looks are redrawn
    // in every case.
    const int mark = board_.choose(j);
    showLooks();
    // When lesson_.answer returns false, nothing is recorded and Далее keeps its state.
    if (mark == 0 || !lesson_.answer(mark == 1)) return;
    const auto [k, i] = currentQuestion();
    // Into the candidate's record: the plan of tomorrow is made from it.
    progress_.record(k, i, mark == 1, progress::Source::Lesson);
    next_->setEnabled(true);
    showRemaining();
}

void LessonDialog::goOn() {
    if (showsSummary()) {
        accept();
        return;
    }
    if (!lesson_.next()) return;  // answer first
    if (lesson_.finished()) showSummary();
    else showQuestion();
}

void LessonDialog::showSummary() {
    const int answered = lesson_.answered(), right = lesson_.right();
    const long long tomorrow = static_cast<long long>(study_.tomorrow().size());
    QString text;
    if (lesson_.questions().empty()) text = "На сегодня вопросов нет.\n";
    text += QString("Отвечено: %1\nВерно: %2").arg(answered).arg(right);
    // The share is integer and rounds down, and it is left out when nothing was answered, which
    // also avoids dividing by zero. For example, 7 right of 9 gives 700 / 9 = 77 %.
    if (answered > 0) text += QString(" (%1 %)").arg(right * 100 / answered);
    text += "\nЗавтра: " + questionsText(tomorrow);
    summary_->setText(text);
    summary_->setAccessibleDescription(text);
    stack_->setCurrentIndex(1);
    // Focus moves to Закрыть so that Space presses it; Enter still reaches goOn, which accepts as
    // well.
    close_->setFocus();
}

}  // namespace runner
