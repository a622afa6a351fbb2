#pragma once
#include <QWidget>
#include <vector>

class QGridLayout;
class ElidedLabel;

namespace runner {

// One theme's bar of "Мой прогресс": questions known (right at their last
// answer), answered wrong and never answered, as parts of one bar whose length is
// the theme's questions against the largest theme. Hovering it gives the figures.
class ThemeFiguresBar : public QWidget {
    Q_OBJECT
public:
    struct Figures {
        int known = 0, wrong = 0, never = 0;
        int total() const { return known + wrong + never; }
    };
    explicit ThemeFiguresBar(QWidget* parent = nullptr);
    void setFigures(const QString& theme, const Figures& figures, int largest);
    const Figures& figures() const { return figures_; }

    QSize sizeHint() const override { return {240, 22}; }
    QSize minimumSizeHint() const override { return {60, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Figures figures_;
    int largest_ = 1;
};

// The per-theme part of "Мой прогресс": a row per theme, theme 1 at the top, each
// named by its number and title (cut to the room there is, the whole title in
// the tooltip), then its bar; a legend of the three colours below.
class ThemeBarsView : public QWidget {
    Q_OBJECT
public:
    explicit ThemeBarsView(QWidget* parent = nullptr);

    struct Row {
        QString label;
        ThemeFiguresBar::Figures figures;
    };
    void setRows(const std::vector<Row>& rows);

    // The colours of the three parts, light enough to read on the dark scheme too.
    static QColor knownColour();
    static QColor wrongColour();
    static QColor neverColour();

    int rowCount() const { return static_cast<int>(labels_.size()); }
    ElidedLabel* label(int row) const { return labels_.at(static_cast<std::size_t>(row)); }
    ThemeFiguresBar* bar(int row) const { return bars_.at(static_cast<std::size_t>(row)); }

private:
    QGridLayout* grid_;
    std::vector<ElidedLabel*> labels_;
    std::vector<ThemeFiguresBar*> bars_;
};

}  // namespace runner
