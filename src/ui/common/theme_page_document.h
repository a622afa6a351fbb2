#pragma once
#include "render/question_page.h"

class QTextDocument;

// Fills `page`, a fresh empty document, with a whole theme page without handing
// the page's text to the HTML reader question by question.
//
// Questions of one shape (answer count, marked answer, with or without a
// picture) differ only in their texts and picture names. Each shape is read
// once, as a page of two such questions with stand-ins; every question is then
// copied from the second of them and its own texts and picture are put where
// the stand-ins were. The result is the document the reader makes of the whole
// page text — the same blocks, tables and formats — at half the cost.
//
// Texts go in as the page shows them (render::shownAsPlainText folds their
// blanks); markup, character references and control characters need the
// reader. Returns false, leaving `page` untouched, when some text of the page
// has them.
bool buildThemePageDocument(QTextDocument* page, const render::ThemePage& parts);
