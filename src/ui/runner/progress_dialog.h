#pragma once
#include <QDialog>
#include <functional>

class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QLabel;
class QPushButton;
class QValueAxis;

namespace bank {
class InMemoryBank;
}

namespace runner {

class ProgressKeeper;
class ThemeBarsView;

// "Мой прогресс": per theme, theme 1 at the top, a named bar of the questions known
// (right at their last answer), answered wrong and never answered; the answers of each of the last 30
// days; and "Сбросить прогресс" of this bank. It follows the record as answers come.
class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    ProgressDialog(ProgressKeeper& keeper, const bank::InMemoryBank& mem, QWidget* parent = nullptr);

    // The reset asks first; a test answers the question instead of a modal box.
    using ConfirmHook = std::function<bool(const QString& text)>;
    static void setConfirmHook(ConfirmHook hook);

    // What the charts show: per theme known / wrong / never, per day the answers.
    struct ThemeBar {
        QString label;
        int known = 0, wrong = 0, never = 0;
    };
    std::vector<ThemeBar> themeBars() const;
    std::vector<int> dailyAnswers() const;
    QStringList dayLabels() const;

public slots:
    void refresh();
    void resetProgress();

private:
    QChartView* buildDailyChart();

    ProgressKeeper& keeper_;
    const bank::InMemoryBank& mem_;
    QLabel* summary_;
    QLabel* problem_;
    ThemeBarsView* themes_;
    QBarSet* daily_;
    QBarCategoryAxis* dayAxis_;
    QValueAxis* dailyAxis_;
    QPushButton* reset_;
};

}  // namespace runner
