#include "status_panels.h"

#include "elided_label.h"

namespace runner {

StatusPanels::StatusPanels(QStatusBar* bar) : bar_(bar) {
    struct Spec {
        int width;
        bool centred;
        const char* text;
    };
    // Theme and question read "--" until a page shows one: an empty bank has neither.
    const Spec specs[6] = {{60, true, "Тема :"}, {30, true, "--"}, {60, true, "Вопрос :"},
                           {30, true, "--"},     {185, false, ""}, {0, false, ""}};
    for (int i = 0; i < 6; ++i) {
        // A long message (a bank's date record, the progress file's trouble) is cut
        // to the room the window has, never widening it.
        auto* label = new ElidedLabel(bar);
        label->setText(QString::fromUtf8(specs[i].text));
        label->setObjectName(QString("SBPanel%1").arg(i));
        label->setFrameShape(QFrame::StyledPanel);
        if (specs[i].width > 0) label->setMinimumWidth(specs[i].width);
        if (specs[i].centred) label->setAlignment(Qt::AlignCenter);
        bar->addWidget(label, i == 5 ? 1 : 0);
        panels_[static_cast<size_t>(i)] = label;
    }
}

void StatusPanels::repaint() { bar_->update(); }

}  // namespace runner
