#pragma once
#include <QSpinBox>

namespace runner {

// An integer spin edit with a large step for Page Up / Page Down besides its
// small step for the arrows.
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr) : QSpinBox(parent) {}

    void setLargeStep(int step) { largeStep_ = step; }
    int largeStep() const { return largeStep_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int largeStep_ = 10;
};

}  // namespace runner
