#pragma once
#include <QLabel>
#include <QWidget>
#include <array>

#include "editor/question_edit.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSlider;
class QPushButton;
class QGroupBox;
class QFrame;

namespace editor {

// A label that acts on a click (the answer-count labels "2" … "6").
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The picture preview; a double click opens the picture window.
class PreviewLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void doubleClicked();
protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// What the edit page shows when it opens on a stored question.
struct StoredQuestion {
    int idtest = 0;
    int idvopr = 0;
    QString text;
    QStringList answers;  // in idotv order
    int correct = 0;      // otvet
    QString img;
};

// The edit page TabSh2: question memo, six answer rows with their radio buttons
// and marks, the answer count, and the picture controls. It keeps its own state
// (marks, visible rows, picture controls); saving is the main window's job.
class EditPage : public QWidget {
    Q_OBJECT
public:
    explicit EditPage(QWidget* parent = nullptr);

    // Add mode: an empty question numbered `number` for theme numtema.
    void fillForAdd(int numtema, int number, const QString& themeTitle);
    // Edit mode: the stored question; its picture is looked up in pictureFolder.
    void fillForEdit(const StoredQuestion& q, const QString& themeTitle, const QString& pictureFolder);

    QuestionDraft draft() const;
    // Whether the author typed or chose anything since the page was filled.
    bool hasUnsavedChanges() const { return draft() != filled_; }
    int answerCount() const;
    QString pictureName() const;
    void clearPictureName();
    // Shows pictureFolder + name in the preview, or says that it is missing.
    void showPreview(const QString& pictureFolder, const QString& name);
    void setPictureName(const QString& name);

    // Handlers of the page's own controls.
    void RBClick(int k);
    void TrBarChange(int n);
    void RadioButton1Click();
    void RadioButton2Click();

signals:
    void saveRequested();
    void hideRequested();
    void choosePictureRequested();
    void previewDoubleClicked();

private:
    void buildTop();
    void buildAnswers();
    void clearAnswers();
    void setPictureControlsVisible(bool visible);

    QLabel* lbTema;
    QLineEdit* edTema;
    QLabel* lbVopros;
    std::array<ClickLabel*, 5> countLabels{};  // lb2 … lb6
    QSlider* TrBar;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* EdImage;
    QPushButton* BitBtn3;
    QGroupBox* GrImage;
    PreviewLabel* Image7;
    QPlainTextEdit* MemVopr;
    std::array<QFrame*, 6> Pan{};
    std::array<QRadioButton*, 6> RB{};
    std::array<QPlainTextEdit*, 6> MemOtv{};
    std::array<QLabel*, 6> PanImg{};
    QPushButton* BitBtn7;
    QPushButton* BitBtn4;
    QuestionDraft filled_;  // the page as it was filled
};

}  // namespace editor
