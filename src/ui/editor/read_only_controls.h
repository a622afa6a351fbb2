#pragma once
// The controls of changes while the bank is open for reading only: disabled, and
// their tooltips (which the status bar shows too) say why.
class QAction;
class QWidget;

namespace editor {

inline constexpr const char* kReadOnlyReason = "База открыта только для чтения";

// Disables control with the reason after its own tooltip, or gives its own
// tooltip back; enabling is left to the caller.
void showReadOnly(QWidget* control, bool readOnly);
void showReadOnly(QAction* action, bool readOnly);

}  // namespace editor
