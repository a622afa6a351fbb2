#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class EditorAboutBox; }

namespace editor {

// "О программе": the editor's name, purpose, version and where to find its maker.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

private:
    std::unique_ptr<Ui::EditorAboutBox> ui;
};

}  // namespace editor
