#pragma once
#include <QString>
#include <QStringList>

namespace runner {

// The runner's colour schemes: "Black", "Seven", "TheAsphaltWorld" and
// "Contrast" (black on white, for low vision). A scheme is an application-wide
// palette with a focus frame to match (FocusFrame): 2 px in the scheme's
// highlight, 3 px of a strong magenta in "Contrast". The chosen scheme is kept
// in the program's settings; the first start is in "TheAsphaltWorld".
QStringList colorSchemeNames();
void applyColorScheme(const QString& name);
QString currentColorScheme();
// The scheme kept by rememberColorScheme, or "TheAsphaltWorld".
QString rememberedColorScheme();
void rememberColorScheme(const QString& name);

}  // namespace runner
