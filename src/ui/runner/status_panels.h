#pragma once
#include <QLabel>
#include <QStatusBar>
#include <array>

namespace runner {

// The six text panels of the status bar SB, left to right; each cuts a text too
// long for it, whole in its tooltip (ElidedLabel).
class StatusPanels {
public:
    explicit StatusPanels(QStatusBar* bar);

    void setText(int panel, const QString& text) { panels_.at(static_cast<size_t>(panel))->setText(text); }
    QString text(int panel) const { return panels_.at(static_cast<size_t>(panel))->text(); }
    QLabel* panel(int panel) const { return panels_.at(static_cast<size_t>(panel)); }
    void repaint();

private:
    QStatusBar* bar_;
    std::array<QLabel*, 6> panels_{};
};

}  // namespace runner
