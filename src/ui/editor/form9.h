#pragma once
#include <QDialog>

class QLabel;

namespace editor {

// "Изображение": one picture at its own size.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);
    // Loads the picture and sizes the window to it; false when the file cannot be read.
    bool showPicture(const QString& path);

private:
    QLabel* Image1;
};

}  // namespace editor
