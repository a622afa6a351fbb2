#pragma once
#include <QPointer>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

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
// has them. A page built here is laid out by ThemePageLayout, which places and
// paints it as Qt's own layout does, several times faster.
bool buildThemePageDocument(QTextDocument* page, const render::ThemePage& parts);

// The same document built in steps: start() puts the heading and the first
// question into `page`, appendQuestions() adds the following ones a few at a
// time, so that a viewer can show the top of a long page before the rest of
// it exists. The document is the one buildThemePageDocument makes once every
// question is in.
class ThemePageBuilder {
public:
    // Nothing, when some text of the page needs the HTML reader (the same
    // refusal as buildThemePageDocument's); `page` is then untouched.
    static std::unique_ptr<ThemePageBuilder> start(QTextDocument* page, std::shared_ptr<const render::ThemePage> parts);
    ~ThemePageBuilder();

    // Appends up to `count` more questions, in one edit of the document.
    void appendQuestions(int count);
    void appendAll() { appendQuestions(questionsLeft()); }
    int questionsLeft() const;
    int questionsIn() const { return static_cast<int>(next_); }
    // False once the document went away (a viewer frees the pages it no longer shows).
    bool pageAlive() const { return !page_.isNull(); }

private:
    struct Shape;
    ThemePageBuilder(QTextDocument* page, std::shared_ptr<const render::ThemePage> parts);

    QPointer<QTextDocument> page_;
    std::shared_ptr<const render::ThemePage> parts_;
    size_t next_ = 1;  // the first question is in from the start
    std::map<std::tuple<int, int, bool>, std::unique_ptr<Shape>> shapes_;
};
