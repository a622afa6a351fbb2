/*
 * Builds one answer row of the training page: a number button, a clickable answer text and a pair
 * of right and wrong icons. A click on the button or on the text emits chosen with the row's
 * number. setLook switches the colour, the bold fonts and the icon between plain, right and wrong.
 * Both setLook and setAnswerText rebuild the text's accessible name, so it always carries the
 * current text and marking.
 */
#include "training_answer_panel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

#include "training_icons.h"

namespace runner {

AnswerMemo::AnswerMemo(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    setMargin(4);
    setCursor(Qt::PointingHandCursor);
    // Plain text, so answer texts are never read as rich text.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void AnswerMemo::mousePressEvent(QMouseEvent* event) {
    // Only the left button emits clicked; the event is still passed on to QLabel either way.
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(event);
}

QColor TrainingAnswerPanel::memoColour(AnswerLook look) {
    switch (look) {
    case AnswerLook::Right: return QColor(0xE6, 0xFF, 0xF0);
    case AnswerLook::Wrong: return QColor(0xFF, 0xC6, 0xFF);
    case AnswerLook::Plain: break;
    }
    // Plain falls through to the pale default background.
    return QColor(0xFF, 0xFB, 0xF0);
}

TrainingAnswerPanel::TrainingAnswerPanel(int j, QWidget* parent)
    : QFrame(parent),
      j_(j),
      numberButton_(new QPushButton(QString::number(j))),
      memo_(new AnswerMemo),
      iconPanel_(new QWidget),
      wrongIcon_(new QLabel),
      rightIcon_(new QLabel) {
    // Object names carry the row number: row 3 gives "Pan3OtvTest", "But3Ot", "MemOtvTest3",
    // "PanImTest3", "But30" and "But31".
    setObjectName(QString("Pan%1OtvTest").arg(j));
    numberButton_->setObjectName(QString("But%1Ot").arg(j));
    memo_->setObjectName(QString("MemOtvTest%1").arg(j));
    iconPanel_->setObjectName(QString("PanImTest%1").arg(j));
    wrongIcon_->setObjectName("But" + QString::number(j) + "0");
    rightIcon_->setObjectName("But" + QString::number(j) + "1");

    numberButton_->setFixedSize(30, 30);
    // NoFocus keeps a click on the button from taking the keyboard focus; the tooltip names the
    // number key as the other way to choose.
    numberButton_->setFocusPolicy(Qt::NoFocus);
    numberButton_->setToolTip(QString("Выбрать ответ %1 (клавиша %1)").arg(j));
    const int iconSize = 24;
    wrongIcon_->setPixmap(trainingWrongPixmap(iconSize));
    wrongIcon_->setToolTip("Неверно");
    rightIcon_->setPixmap(trainingRightPixmap(iconSize));
    rightIcon_->setToolTip("Верно");
    auto* icons = new QHBoxLayout(iconPanel_);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->addWidget(wrongIcon_);
    icons->addWidget(rightIcon_);
    // The panel is fixed at the icon width plus 4 px; only one of its two icons is visible at a
    // time.
    iconPanel_->setFixedWidth(iconSize + 4);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 1);
    // The button sits at the top of a tall row, and the text takes all the stretch.
    row->addWidget(numberButton_, 0, Qt::AlignTop);
    row->addWidget(memo_, 1);
    row->addWidget(iconPanel_, 0, Qt::AlignVCenter);
    // The icon panel keeps its room while hidden, so texts do not jump when marked.
    QSizePolicy keep = iconPanel_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    iconPanel_->setSizePolicy(keep);

    connect(numberButton_, &QPushButton::clicked, this, [this] { emit chosen(j_); });
    connect(memo_, &AnswerMemo::clicked, this, [this] { emit chosen(j_); });
    setLook(AnswerLook::Plain);
}

void TrainingAnswerPanel::setAnswerText(const QString& text) {
    memo_->setText(text);
    nameMemo();
}

// The marking said in words: a screen reader hears "верно" or "неверно" when an
// answer is chosen (a name change is announced), not only a colour and an icon.
void TrainingAnswerPanel::nameMemo() {
    QString name = QString("Ответ %1: %2").arg(j_).arg(memo_->text());
    if (look_ == AnswerLook::Right) name += " — верно";
    if (look_ == AnswerLook::Wrong) name += " — неверно";
    memo_->setAccessibleName(name);
}

void TrainingAnswerPanel::setLook(AnswerLook look) {
    look_ = look;
    QFont buttonFont = numberButton_->font();
    // The button is bold only for a right answer; the text is bold for both right and wrong.
    buttonFont.setBold(look == AnswerLook::Right);
    numberButton_->setFont(buttonFont);
    QFont memoFont = memo_->font();
    memoFont.setBold(look != AnswerLook::Plain);
    memo_->setFont(memoFont);
    QPalette pal = memo_->palette();
    pal.setColor(QPalette::Window, memoColour(look));
    // The backgrounds are light in both schemes, so the text colour is pinned to black.
    pal.setColor(QPalette::WindowText, Qt::black);  // readable in the dark scheme too
    memo_->setPalette(pal);
    // The panel shows only when the answer is marked; its retained size keeps the layout the same
    // either way.
    iconPanel_->setVisible(look != AnswerLook::Plain);
    wrongIcon_->setVisible(look == AnswerLook::Wrong);
    rightIcon_->setVisible(look == AnswerLook::Right);
    nameMemo();
}

}  // namespace runner
