#pragma once
#include <QGroupBox>

#include "progress/bank_progress.h"

class QLabel;
class QProgressBar;

namespace runner {

// Beside the training page's statistics of this sitting: the candidate's record
// of the theme over all days — questions ever answered, right at their last
// answer, and the share of the theme known as a bar.
class ThemeProgressPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ThemeProgressPanel(QWidget* parent = nullptr);
    void showSummary(const progress::ThemeSummary& summary);

    QString answeredText() const;
    QString rightText() const;
    int percent() const;

private:
    QLabel* answered_;
    QLabel* right_;
    QProgressBar* bar_;
};

}  // namespace runner
