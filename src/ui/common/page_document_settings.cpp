/*
 * Copies the layout settings of the viewer's document onto a page document and turns off its undo,
 * so both lay out alike.
 */
#include "page_document_settings.h"

#include <QTextDocument>
#include <QTextOption>

void takePageSettings(QTextDocument& doc, const QTextDocument& from) {
    doc.setDefaultFont(from.defaultFont());
    doc.setDefaultStyleSheet(from.defaultStyleSheet());
    doc.setDocumentMargin(from.documentMargin());
    doc.setDefaultTextOption(from.defaultTextOption());
    doc.setUndoRedoEnabled(false);
}
