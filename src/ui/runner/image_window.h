#pragma once
#include <QDialog>

class QLabel;

namespace runner {

// The image window: shows one question picture at its own size.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    // Loads dataFolder + fileName and sizes the window to it. False (with a
    // message for the user in errorText) when the file is missing or unreadable.
    bool loadPicture(const QString& dataFolder, const QString& fileName);
    // Loads the picture and shows the window modally; a missing file gives a
    // warning instead of an empty window.
    void showPicture(const QString& dataFolder, const QString& fileName);

    const QString& errorText() const { return errorText_; }
    QLabel* picture() const { return picture_; }

private:
    QLabel* picture_;
    QString errorText_;
};

}  // namespace runner
