#pragma once
#include <QString>
#include <QStringList>

namespace runner {

// The runner's three colour schemes: "Black", "Seven" and "TheAsphaltWorld".
// A scheme is an application-wide palette; the program always starts in
// "TheAsphaltWorld" and never stores the choice.
QStringList colorSchemeNames();
void applyColorScheme(const QString& name);
QString currentColorScheme();

}  // namespace runner
