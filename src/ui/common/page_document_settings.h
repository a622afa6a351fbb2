#pragma once

class QTextDocument;

// Gives `doc` the settings of the viewer's document `from` — default font, style
// sheet, margin and text options — so that both read and lay out a page alike.
// Pages are never edited, so `doc` keeps no undo steps.
void takePageSettings(QTextDocument& doc, const QTextDocument& from);
