#pragma once
#include <QDialog>

#include "results/exam_result.h"

class QLineEdit;
class QPushButton;
class QSettings;

namespace runner {

// Who takes the test, asked before a test whose result goes to the results
// server: "Фамилия, имя, отчество" and "Табельный номер", shown as this PC
// remembers them (QSettings group "Candidate") and remembered again on "Начать".
class CandidateDialog : public QDialog {
    Q_OBJECT
public:
    CandidateDialog(QSettings& store, QWidget* parent = nullptr);

    results::Candidate candidate() const;

public slots:
    void accept() override;

private:
    void syncStart();

    QSettings& store_;
    QLineEdit* name_;
    QLineEdit* number_;
    QPushButton* start_;
};

}  // namespace runner
