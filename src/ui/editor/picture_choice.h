#pragma once
#include <QString>

class QWidget;

namespace editor {

// A picture file the author chose for a question. The bank stores only a bare
// name of at most ten characters, found in the picture folder; a file outside
// that folder or with a longer name is said at once, with the offer to copy it
// into the picture folder under a short free name.
// Returns the name for the edit page: the copy's name, or the file's own name
// when the author declines (the save then refuses a name that does not fit).
QString adoptChosenPicture(QWidget* parent, const QString& path, const QString& pictureFolder);

}  // namespace editor
