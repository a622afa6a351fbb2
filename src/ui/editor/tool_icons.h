#pragma once
#include <QIcon>
#include <QStyle>

namespace editor {

// A standard icon of the style with a small badge ("+", "×", "✎") in its corner,
// so the tool buttons of one family stay apart at a glance.
QIcon badgedIcon(QStyle* style, QStyle::StandardPixmap base, const QString& badge, const QColor& colour);

}  // namespace editor
