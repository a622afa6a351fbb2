#pragma once
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui { class EditorForm4; }

namespace editor {

// The theme dialog: adds a theme or renames the current one. OK hands the title
// to `commit`, which writes it and rebuilds the tree; the dialog closes when the
// write succeeded and stays open otherwise. Closing by the frame writes nothing.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Rename };

    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    void prepare(Mode mode, int number, const QString& title);
    Mode mode() const { return mode_; }
    QString title() const;

    std::function<bool(const QString& title)> commit;

public slots:
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::EditorForm4> ui;
    Mode mode_ = Mode::Add;
};

}  // namespace editor
