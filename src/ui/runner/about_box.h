#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class AboutBox; }

namespace runner {

// The About window: program name and purpose come from the bank's records 3 and 4.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    void setBankTexts(const QString& programName, const QString& purpose);

public slots:
    void OKButtonClick();

private:
    std::unique_ptr<Ui::AboutBox> ui;
};

}  // namespace runner
