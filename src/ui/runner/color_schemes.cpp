#include "color_schemes.h"

#include <QApplication>
#include <QPalette>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include "focus_frame.h"

namespace runner {
namespace {

QString g_current;
const char* const kSchemeKey = "view/scheme";
// The contrast scheme's focus frame: strong on white, apart from the blue selection.
const QColor kContrastFocus(190, 0, 130);

struct SchemeColors {
    QColor window, button, base, alternate, text, highlight, highlightedText;
};

SchemeColors colorsOf(const QString& name) {
    if (name == "Black")
        return {QColor(45, 45, 48), QColor(62, 62, 66), QColor(30, 30, 30), QColor(40, 40, 44),
                QColor(230, 230, 230), QColor(0, 122, 204), QColor(255, 255, 255)};
    if (name == "Seven")
        return {QColor(214, 228, 245), QColor(198, 218, 242), QColor(255, 255, 255), QColor(235, 243, 252),
                QColor(21, 66, 139), QColor(51, 153, 255), QColor(255, 255, 255)};
    if (name == "Contrast")
        return {QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 255, 255), QColor(232, 232, 232),
                QColor(0, 0, 0), QColor(0, 0, 160), QColor(255, 255, 255)};
    // TheAsphaltWorld
    return {QColor(226, 226, 226), QColor(208, 208, 208), QColor(255, 255, 255), QColor(240, 240, 240),
            QColor(32, 32, 32), QColor(90, 110, 130), QColor(255, 255, 255)};
}

}  // namespace

QStringList colorSchemeNames() { return {"Black", "Seven", "TheAsphaltWorld", "Contrast"}; }

void applyColorScheme(const QString& name) {
    const SchemeColors c = colorsOf(name);
    // Light, midlight, mid, dark and shadow follow the scheme's button colour: Fusion
    // draws pressed and checked buttons with them, and the default light ones left a
    // checked button of the dark scheme pale under its pale text.
    QPalette p(c.button, c.window);
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternate);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::ToolTipBase, c.base);
    p.setColor(QPalette::ToolTipText, c.text);
    p.setColor(QPalette::Highlight, c.highlight);
    const bool dark = c.window.lightness() < 128;
    p.setColor(QPalette::Link, dark ? QColor(176, 210, 255) : QColor(0, 0, 238));
    p.setColor(QPalette::PlaceholderText, dark ? QColor(160, 160, 160) : QColor(110, 110, 110));
    p.setColor(QPalette::HighlightedText, c.highlightedText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, c.text.lighter(name == "Black" ? 60 : 250));
    p.setColor(QPalette::Disabled, QPalette::WindowText, c.text.lighter(name == "Black" ? 60 : 250));
    p.setColor(QPalette::Disabled, QPalette::Text, c.text.lighter(name == "Black" ? 60 : 250));
    const bool contrast = name == "Contrast";
    if (contrast) {
        // Black lightens to black: disabled text is a dark grey still 7:1 on white,
        // and frames drawn in the 3D colours are black.
        for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            p.setColor(QPalette::Disabled, role, QColor(90, 90, 90));
        for (QPalette::ColorRole role : {QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            p.setColor(role, Qt::black);
    }
    FocusFrame::install();
    FocusFrame::setLook(contrast ? kContrastFocus : c.highlight, contrast ? 3 : 2);
    // Fusion draws every control from the palette, so the scheme shows everywhere.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(p);
    g_current = colorSchemeNames().contains(name) ? name : QString("TheAsphaltWorld");
}

QString currentColorScheme() { return g_current; }

QString rememberedColorScheme() {
    const QString name = QSettings().value(kSchemeKey).toString();
    return colorSchemeNames().contains(name) ? name : QString("TheAsphaltWorld");
}

void rememberColorScheme(const QString& name) { QSettings().setValue(kSchemeKey, name); }

}  // namespace runner
