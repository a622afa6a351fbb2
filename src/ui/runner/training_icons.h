#pragma once
#include <QIcon>
#include <QPalette>
#include <QPixmap>

namespace runner {

// Pictures of the training page, drawn in code so they scale with the screen.
// The right-answer mark: a white tick on a green disc.
QPixmap trainingRightPixmap(int size);
// The wrong-answer mark: a white cross on a red disc.
QPixmap trainingWrongPixmap(int size);
// A question not answered yet: a grey disc with a question mark.
QPixmap trainingOpenPixmap(int size);
// The result icon of a training mark (0 not answered, 1 right, 2 wrong).
QIcon trainingMarkIcon(int vern);

// Glyphs of the navigation buttons.
enum class NavGlyph { First, Prior, Reveal, Next, Last };
// Drawn in the palette's button text colour, and in its disabled one for a
// disabled button, so the arrows read on every scheme and a disabled one is fainter.
QIcon navigationIcon(NavGlyph glyph, const QPalette& palette);

}  // namespace runner
