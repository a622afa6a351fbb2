// Maintenance commands of the first tool bar: text export and import, delete all,
// compaction and the information records. Their work is not built yet; the
// buttons stay in place and do nothing.
#include "form1.h"

namespace editor {

void TForm1::ToolButton2Click() {}

void TForm1::ToolButton10Click() {}

void TForm1::ToolButton3Click() {}

void TForm1::ToolButton4Click() {}

void TForm1::ToolButton5Click() {}

}  // namespace editor
