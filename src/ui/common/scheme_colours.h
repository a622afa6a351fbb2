#pragma once
#include <QColor>
#include <QIcon>
#include <functional>

class QAbstractButton;
class QPalette;
class QWidget;

// Colours and icons that must read on every colour scheme: a red that reads on
// white is lost on dark grey. Each is applied now and again whenever the widget's
// palette changes (a scheme was chosen).

// Whether the palette's window is dark (the "Black" scheme).
bool isDarkPalette(const QPalette& palette);

// The widget's text in `onLight` on light schemes and `onDark` on dark ones;
// called again, it replaces the pair.
void setSchemeTextColour(QWidget* widget, const QColor& onLight, const QColor& onDark);

// The widget's text in the warning colour of its scheme (on), or in its usual one (off).
void setSchemeWarning(QWidget* widget, bool on);

// The button's icon drawn for the palette it has now and after every change.
void setSchemeIcon(QAbstractButton* button, std::function<QIcon(const QPalette&)> draw);

// Text colours of warnings and verdicts, each at least 4.5:1 on its scheme.
namespace scheme {
inline const QColor kWarningOnLight(192, 0, 0), kWarningOnDark(255, 180, 180);
inline const QColor kGoodOnLight(0, 112, 0), kGoodOnDark(150, 230, 150);
inline const QColor kValueOnLight(0, 0, 255), kValueOnDark(176, 210, 255);
}  // namespace scheme
