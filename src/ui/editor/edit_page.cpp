/*
 * Builds and drives the question edit page: theme and question numbers, an answer-count slider
 * with clickable labels 2–6, picture controls, the question memo and six answer rows. The slider
 * hides the rows above its value, and RBClick makes the six answer buttons act as one group while
 * it marks and tints the chosen row. fillForAdd and fillForEdit reset every control, then store
 * draft() in filled_, so that hasUnsavedChanges compares later input with that snapshot. Saving,
 * hiding, choosing a picture and a preview double click are only emitted as signals for the owner
 * to handle.
 */
#include "edit_page.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include "single_line_memo.h"
#include "text/utf8.h"

namespace editor {
namespace {

// Cream is the background of every memo; light green marks only the answer chosen as correct.
const QColor kCream(255, 251, 240);
const QColor kLightGreen(236, 255, 236);

void setMemoBackground(QPlainTextEdit* memo, const QColor& colour) {
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, colour);
    memo->setPalette(palette);
}

QString trimmedText(const QString& s) {
    return QString::fromStdString(text::trimmed(s.toStdString()));
}

}  // namespace

// Only a left press emits clicked; the event still goes on to QLabel either way.
void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(event);
}

// A double click with any button emits, then QLabel handles it as usual.
void PreviewLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

// The layout must exist before buildTop and buildAnswers, because both fetch it through layout().
EditPage::EditPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSh2");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    buildTop();
    buildAnswers();
    // buildTop sets the slider to 3 before connecting it, and the rows did not exist yet, so this
    // call hides rows 4–6 and highlights the "3" label.
    TrBarChange(TrBar->value());
    RadioButton2->setChecked(true);
    RadioButton2Click();
}

void EditPage::buildTop() {
    // The cast holds only because the constructor installs a QVBoxLayout before calling this.
    auto* page = static_cast<QVBoxLayout*>(layout());

    auto* themeRow = new QHBoxLayout;
    auto* themeCaption = new QLabel("Тема №");
    lbTema = new QLabel("0");
    lbTema->setObjectName("lbTema");
    lbTema->setStyleSheet("color: blue; font-weight: bold;");
    edTema = new QLineEdit;
    edTema->setObjectName("edTema");
    edTema->setAccessibleName("Название темы");
    edTema->setReadOnly(true);
    auto* questionCaption = new QLabel("Вопрос №");
    lbVopros = new QLabel("0");
    lbVopros->setObjectName("lbVopros");
    lbVopros->setStyleSheet("color: blue; font-weight: bold;");
    themeRow->addWidget(themeCaption);
    themeRow->addWidget(lbTema);
    themeRow->addSpacing(12);
    themeRow->addWidget(new QLabel("Название :"));
    themeRow->addWidget(edTema, 1);
    themeRow->addSpacing(12);
    themeRow->addWidget(questionCaption);
    themeRow->addWidget(lbVopros);
    page->addLayout(themeRow);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel("Ответов :"));
    for (int n = 2; n <= 6; ++n) {
        auto* label = new ClickLabel(QString::number(n));
        label->setObjectName(QString("lb%1").arg(n));
        label->setCursor(Qt::PointingHandCursor);
        label->setMinimumWidth(16);
        label->setAlignment(Qt::AlignCenter);
        label->setToolTip(QString("Ответов: %1").arg(n));
        // Each lambda captures its own n; setValue emits valueChanged, and so reaches TrBarChange,
        // only when the value actually changes.
        connect(label, &ClickLabel::clicked, this, [this, n] { TrBar->setValue(n); });
        // Label n goes at index n - 2, so countLabels[0] holds "2" and countLabels[4] holds "6".
        countLabels[static_cast<size_t>(n - 2)] = label;
        countRow->addWidget(label);
    }
    TrBar = new QSlider(Qt::Horizontal);
    TrBar->setObjectName("TrBar");
    TrBar->setAccessibleName("Число ответов");
    TrBar->setRange(kMinAnswers, kMaxAnswers);
    TrBar->setSingleStep(1);
    TrBar->setPageStep(1);
    TrBar->setTickPosition(QSlider::TicksBelow);
    TrBar->setTickInterval(1);
    // This runs before the connect below, so TrBarChange does not run here; the constructor calls
    // it instead.
    TrBar->setValue(3);
    TrBar->setFixedWidth(110);
    connect(TrBar, &QSlider::valueChanged, this, &EditPage::TrBarChange);
    countRow->addWidget(TrBar);

    RadioButton1 = new QRadioButton("С изображением");
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton("Без изображения");
    RadioButton2->setObjectName("RadioButton2");
    connect(RadioButton1, &QRadioButton::clicked, this, &EditPage::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &EditPage::RadioButton2Click);
    EdImage = new QLineEdit;
    EdImage->setObjectName("EdImage");
    EdImage->setAccessibleName("Файл изображения");
    EdImage->setMaxLength(255);
    EdImage->setPlaceholderText("имя файла в папке data");
    BitBtn3 = new QPushButton("Выбрать…");
    BitBtn3->setObjectName("BitBtn3");
    BitBtn3->setToolTip("Выбрать файл изображения");
    connect(BitBtn3, &QPushButton::clicked, this, &EditPage::choosePictureRequested);
    countRow->addStretch(1);
    page->addLayout(countRow);

    auto* pictureRow = new QHBoxLayout;
    EdImage->setMinimumWidth(160);
    pictureRow->addWidget(RadioButton1);
    pictureRow->addWidget(RadioButton2);
    pictureRow->addSpacing(12);
    pictureRow->addWidget(EdImage);
    pictureRow->addWidget(BitBtn3);
    pictureRow->addStretch(1);
    page->addLayout(pictureRow);

    auto* middle = new QHBoxLayout;
    auto* GrVopros = new QGroupBox("Вопрос");
    GrVopros->setObjectName("GrVopros");
    auto* questionLayout = new QVBoxLayout(GrVopros);
    MemVopr = new SingleLineMemo;
    MemVopr->setObjectName("MemVopr");
    MemVopr->setAccessibleName("Текст вопроса");
    MemVopr->setTabChangesFocus(true);
    setMemoBackground(MemVopr, kCream);
    questionLayout->addWidget(MemVopr);
    middle->addWidget(GrVopros, 1);

    // Kept as a member so that setPictureControlsVisible can hide it together with EdImage and
    // BitBtn3.
    GrImage = new QGroupBox("Фото");
    GrImage->setObjectName("GrImage");
    auto* imageLayout = new QVBoxLayout(GrImage);
    Image7 = new PreviewLabel;
    Image7->setObjectName("Image7");
    Image7->setToolTip("Для просотра нажать 2 раза");
    // showPreview scales pictures to this fixed 150×100 size.
    Image7->setFixedSize(150, 100);
    Image7->setAlignment(Qt::AlignCenter);
    Image7->setWordWrap(true);
    connect(Image7, &PreviewLabel::doubleClicked, this, &EditPage::previewDoubleClicked);
    imageLayout->addWidget(Image7);
    middle->addWidget(GrImage);
    page->addLayout(middle, 2);
}

void EditPage::buildAnswers() {
    auto* page = static_cast<QVBoxLayout*>(layout());
    auto* GroupBox4 = new QGroupBox("Ответы");
    GroupBox4->setObjectName("GroupBox4");
    auto* rows = new QVBoxLayout(GroupBox4);
    rows->setSpacing(2);
    // One pixmap is made once and shared by all six marks.
    const QPixmap mark = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16);
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        Pan[i] = new QFrame;
        Pan[i]->setObjectName(QString("Pan%1").arg(k));
        auto* row = new QHBoxLayout(Pan[i]);
        row->setContentsMargins(0, 0, 0, 0);
        RB[i] = new QRadioButton(QString::number(k));
        RB[i]->setObjectName(QString("RB%1").arg(k));
        RB[i]->setAutoExclusive(false);  // the six act as one group by hand
        connect(RB[i], &QRadioButton::clicked, this, [this, k] { RBClick(k); });
        PanImg[i] = new QLabel;
        PanImg[i]->setObjectName(QString("PanImg%1").arg(k));
        PanImg[i]->setPixmap(mark);
        PanImg[i]->setFixedSize(18, 18);
        PanImg[i]->setVisible(false);
        // The mark sits in a fixed 18×18 holder, so a hidden mark still leaves its space and the
        // answer memos stay aligned.
        auto* markHolder = new QWidget;
        markHolder->setFixedSize(18, 18);
        PanImg[i]->setParent(markHolder);
        auto* answer = new SingleLineMemo;
        answer->fitLines(2, 5);
        MemOtv[i] = answer;
        MemOtv[i]->setObjectName(QString("MemOtv%1").arg(k));
        MemOtv[i]->setAccessibleName(QString("Ответ %1").arg(k));
        MemOtv[i]->setTabChangesFocus(true);
        setMemoBackground(MemOtv[i], kCream);
        row->addWidget(RB[i]);
        row->addWidget(markHolder);
        row->addWidget(MemOtv[i], 1);
        rows->addWidget(Pan[i]);
    }
    page->addWidget(GroupBox4, 5);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn7 = new QPushButton("Скрыть");
    BitBtn7->setObjectName("BitBtn7");
    BitBtn4 = new QPushButton("Записать");
    BitBtn4->setObjectName("BitBtn4");
    BitBtn4->setToolTip("Записать вопрос (Ctrl+S)");
    BitBtn4->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BitBtn7->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(BitBtn4, &QPushButton::clicked, this, &EditPage::saveRequested);
    connect(BitBtn7, &QPushButton::clicked, this, &EditPage::hideRequested);
    // The Save key sequence works only while focus is inside this page, because of
    // WidgetWithChildrenShortcut.
    auto* save = new QShortcut(QKeySequence::Save, this);
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, &EditPage::saveRequested);
    buttons->addWidget(BitBtn7);
    buttons->addWidget(BitBtn4);
    page->addLayout(buttons);
}

// Every row is reset first: unchecked except row k, mark hidden, font not bold, cream background.
// The final setChecked(true) re-checks a button the author clicked while it was already checked,
// since non-exclusive buttons toggle off. k must be 1–6, because it indexes the arrays unchecked.
void EditPage::RBClick(int k) {
    for (int j = 1; j <= 6; ++j) {
        const auto i = static_cast<size_t>(j - 1);
        if (j != k) RB[i]->setChecked(false);
        PanImg[i]->setVisible(false);
        QFont font = MemOtv[i]->font();
        font.setBold(false);
        MemOtv[i]->setFont(font);
        setMemoBackground(MemOtv[i], kCream);
    }
    const auto i = static_cast<size_t>(k - 1);
    RB[i]->setChecked(true);
    PanImg[i]->setVisible(true);
    setMemoBackground(MemOtv[i], kLightGreen);
}

void EditPage::TrBarChange(int n) {
    // For n = 4, rows 1–4 show, rows 5–6 hide, and label "4" turns blue and bold.
    for (int k = 1; k <= 6; ++k) Pan[static_cast<size_t>(k - 1)]->setVisible(k <= n);
    for (int m = 2; m <= 6; ++m)
        countLabels[static_cast<size_t>(m - 2)]->setStyleSheet(m == n ? "color: blue; font-weight: bold;"
                                                                      : "color: black; font-weight: normal;");
}

void EditPage::setPictureControlsVisible(bool visible) {
    EdImage->setVisible(visible);
    GrImage->setVisible(visible);
    BitBtn3->setVisible(visible);
}

void EditPage::RadioButton1Click() {
    // Entering picture mode empties the preview but keeps the file name in EdImage.
    Image7->clear();
    setPictureControlsVisible(true);
}

void EditPage::RadioButton2Click() { setPictureControlsVisible(false); }

// Clears only the answer rows; the question memo, the fonts and the slider are left as they are.
void EditPage::clearAnswers() {
    for (size_t i = 0; i < 6; ++i) {
        MemOtv[i]->clear();
        RB[i]->setChecked(false);
        PanImg[i]->setVisible(false);
        setMemoBackground(MemOtv[i], kCream);
    }
}

void EditPage::fillForAdd(int numtema, int number, const QString& themeTitle) {
    RadioButton2->setChecked(true);
    RadioButton2Click();
    lbTema->setText(QString::number(numtema));
    lbVopros->setText(QString::number(number));
    edTema->setText(themeTitle);
    TrBar->setValue(3);
    // Called directly because setValue(3) emits nothing when the slider already stands at 3.
    TrBarChange(3);
    MemVopr->clear();
    clearAnswers();
    // New questions start with answer 1 marked correct.
    RBClick(1);
    // The snapshot is taken last, so a freshly filled page reports no unsaved changes.
    filled_ = draft();
}

void EditPage::fillForEdit(const StoredQuestion& q, const QString& themeTitle, const QString& pictureFolder) {
    RadioButton2->setChecked(true);
    RadioButton2Click();
    edTema->setText(themeTitle);
    lbTema->setText(QString::number(q.idtest));
    lbVopros->setText(QString::number(q.idvopr));
    MemVopr->setPlainText(trimmedText(q.text));
    // The answers group is found by its object name because it is not a member; it stays hidden
    // until the rows are refilled.
    auto* answers = findChild<QGroupBox*>("GroupBox4");
    answers->setVisible(false);
    clearAnswers();
    // At most six stored answers are copied; any beyond six are dropped.
    for (int k = 0; k < q.answers.size() && k < 6; ++k)
        MemOtv[static_cast<size_t>(k)]->setPlainText(trimmedText(q.answers[k]));
    // A correct number outside 1–6, such as the default 0, leaves no answer checked.
    if (q.correct >= 1 && q.correct <= 6) RBClick(q.correct);
    if (!q.img.isEmpty()) {
        RadioButton1->setChecked(true);
        RadioButton1Click();
        showPreview(pictureFolder, q.img);
        EdImage->setText(q.img);
    } else {
        RadioButton2->setChecked(true);
        RadioButton2Click();
        Image7->clear();
    }
    // The stored answer count is clamped to the slider's range, so the visible rows always fall
    // between kMinAnswers and kMaxAnswers.
    const int n = std::clamp(static_cast<int>(q.answers.size()), kMinAnswers, kMaxAnswers);
    TrBar->setValue(n);
    TrBarChange(n);
    answers->setVisible(true);
    filled_ = draft();
}

void EditPage::showPreview(const QString& pictureFolder, const QString& name) {
    QPixmap picture;
    // The name is appended directly, so pictureFolder must end with a separator.
    const QString path = pictureFolder + name;
    // A missing path or a directory is never loaded, which leaves the pixmap null and leads to the
    // message below.
    if (QFileInfo(path).isFile()) picture.load(path);
    if (picture.isNull()) {
        Image7->setPixmap(QPixmap());
        Image7->setText(QString("Изображение «%1» не найдено в папке изображений").arg(name));
        return;
    }
    // The picture is fitted into the label's fixed size and keeps its aspect ratio.
    Image7->setPixmap(picture.scaled(Image7->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QuestionDraft EditPage::draft() const {
    QuestionDraft d;
    // A line break the memos still hold (a question of a Windows bank) is saved as a blank.
    d.text = SingleLineMemo::withoutLineBreaks(MemVopr->toPlainText()).toStdString();
    for (size_t i = 0; i < 6; ++i) {
        d.answers[i] = SingleLineMemo::withoutLineBreaks(MemOtv[i]->toPlainText()).toStdString();
        // checkedRow keeps the QuestionDraft default when no button is checked. All six answers
        // are read, hidden rows included.
        if (RB[i]->isChecked()) d.checkedRow = static_cast<int>(i) + 1;
    }
    d.answerCount = TrBar->value();
    d.withPicture = RadioButton1->isChecked();
    d.pictureName = EdImage->text().toStdString();
    return d;
}

int EditPage::answerCount() const { return TrBar->value(); }
QString EditPage::pictureName() const { return EdImage->text(); }
void EditPage::clearPictureName() { EdImage->clear(); }
void EditPage::setPictureName(const QString& name) { EdImage->setText(name); }

}  // namespace editor
