#include "theme_page_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "page_document_settings.h"
#include "theme_page_layout.h"
#include "render/plain_text.h"

namespace {

using render::QuestionPageData;

// Stand-ins for the texts and the picture of a question; none of them occurs
// in the fixed text of a page (headings, answer numbers).
enum Field { Number, Text, FirstAnswer, Picture = FirstAnswer + 6 };
constexpr int kFields = Picture + 1;
const char* standIn(int field) {
    static const char* const names[kFields] = {"QZXNUMBER",  "QZXTEXT",    "QZXANSWERA",
                                               "QZXANSWERB", "QZXANSWERC", "QZXANSWERD",
                                               "QZXANSWERE", "QZXANSWERF", "QZXPICTURE.png"};
    return names[field];
}

// The text of `field` in q, for reading or for writing.
template <class Question>
auto& fieldOf(Question& q, int field) {
    if (field == Number) return q.number;
    if (field == Text) return q.text;
    if (field == Picture) return q.picture;
    return q.answers[static_cast<size_t>(field - FirstAnswer)];
}

bool showsPicture(const QuestionPageData& q) { return render::isBarePictureName(q.picture); }

// A picture name the reader takes as it stands: a plain text without outer
// blanks (an attribute loses them) or quotes (which would end it).
bool isPlainPictureName(const std::string& name) {
    return render::shownAsPlainText(name) == name && name.front() != ' ' && name.back() != ' ' &&
           name.find('"') == std::string::npos;
}

// Whether every text of q goes in as the page shows it: no markup, character
// references or control characters, which need the HTML reader, and no cell
// left empty, which the reader fills (that is its business too).
bool readableWithoutReader(const QuestionPageData& q) {
    // The number follows "Вопрос № " and must stay as it is.
    if (render::shownAsPlainText(q.number) != q.number || q.number.empty() || q.number.front() == ' ') return false;
    if (!render::showsAsNonEmptyPlainText(q.text)) return false;
    for (int j = 0; j < render::shownAnswerCount(q); ++j)
        if (!render::showsAsNonEmptyPlainText(q.answers[static_cast<size_t>(j)])) return false;
    return !showsPicture(q) || isPlainPictureName(q.picture);
}

// q, readable without the reader, with its texts as the page shows them.
QuestionPageData shownTexts(const QuestionPageData& q) {
    QuestionPageData shown = q;
    shown.text = render::shownAsPlainText(q.text).value_or(std::string());
    for (int j = 0; j < render::shownAnswerCount(q); ++j) {
        std::string& answer = shown.answers[static_cast<size_t>(j)];
        answer = render::shownAsPlainText(answer).value_or(std::string());
    }
    return shown;
}

// One shape: a copy of a question with stand-in texts, and where those are.
struct QuestionShape {
    QTextDocumentFragment question;
    QTextBlockFormat firstBlockFormat;  // of the question's heading block
    QTextCharFormat firstBlockCharFormat;
    struct StandIn {
        int offset;  // from the start of the question
        int length;
        int field;
        QTextCharFormat format;
    };
    std::vector<StandIn> standIns;  // last first, so filling one leaves the offsets before it valid
};

using ShapeKey = std::tuple<int, int, bool>;
ShapeKey shapeOf(const QuestionPageData& q) { return {q.answerCount, q.correct, showsPicture(q)}; }

QuestionShape readShape(const QuestionPageData& model, const render::ThemePage& parts, const QTextDocument& page) {
    QuestionPageData q = model;
    for (int field = 0; field < kFields; ++field)
        if (field != Picture || showsPicture(model)) fieldOf(q, field) = standIn(field);
    // The second question stands where every question after the first stands:
    // after a table, inside the heading's open <center>.
    const std::string text = parts.heading + render::questionPage(q, {}, parts.dataFolder) +
                             render::questionPage(q, {}, parts.dataFolder);
    QTextDocument doc(page.parent());  // the viewer's pictures
    takePageSettings(doc, page);
    doc.setHtml(QString::fromStdString(text));

    const auto find = [&](int field, int from) {
        return doc.find(QString::fromLatin1(standIn(field)), from, QTextDocument::FindCaseSensitively);
    };
    const QTextBlock heading = find(Number, find(Number, 0).selectionEnd()).block();
    QuestionShape shape;
    shape.firstBlockFormat = heading.blockFormat();
    shape.firstBlockCharFormat = heading.charFormat();
    QTextCursor question(&doc);
    question.setPosition(heading.position());
    question.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    shape.question = question.selection();
    for (int field = 0; field < Picture; ++field) {
        const QTextCursor at = find(field, heading.position());
        if (at.isNull()) continue;
        QTextCursor inside(&doc);
        inside.setPosition(at.selectionStart() + 1);
        shape.standIns.push_back({at.selectionStart() - heading.position(),
                                  at.selectionEnd() - at.selectionStart(), field, inside.charFormat()});
    }
    // The picture is one character whose image format names the file.
    const QTextCursor picture =
        doc.find(QString(QChar::ObjectReplacementCharacter), heading.position(), QTextDocument::FindCaseSensitively);
    if (!picture.isNull()) {
        QTextCursor inside(&doc);
        inside.setPosition(picture.selectionEnd());
        shape.standIns.push_back({picture.selectionStart() - heading.position(), 1, Picture, inside.charFormat()});
    }
    std::sort(shape.standIns.begin(), shape.standIns.end(),
              [](const QuestionShape::StandIn& a, const QuestionShape::StandIn& b) { return a.offset > b.offset; });
    return shape;
}

// The stand-in's image format naming `picture` instead: the reader's name is
// the folder as it read it followed by the file name.
QTextImageFormat pictureFormat(const QTextCharFormat& standInFormat, const std::string& picture) {
    QTextImageFormat image = standInFormat.toImageFormat();
    const QString name = image.name();
    image.setName(name.left(name.size() - static_cast<int>(std::strlen(standIn(Picture)))) +
                  QString::fromStdString(picture));
    return image;
}

void appendQuestion(QTextCursor& end, const QuestionShape& shape, const QuestionPageData& q) {
    // The page ends in the empty block after the last table; the question
    // starts in a block of its own after it, as the reader makes it.
    end.movePosition(QTextCursor::End);
    end.insertBlock(shape.firstBlockFormat, shape.firstBlockCharFormat);
    const int start = end.position();
    end.insertFragment(shape.question);
    for (const QuestionShape::StandIn& s : shape.standIns) {
        end.setPosition(start + s.offset);
        end.setPosition(start + s.offset + s.length, QTextCursor::KeepAnchor);
        if (s.field == Picture)
            end.setCharFormat(pictureFormat(s.format, q.picture));
        else
            end.insertText(QString::fromStdString(fieldOf(q, s.field)), s.format);
    }
}

}  // namespace

struct ThemePageBuilder::Shape : QuestionShape {};

ThemePageBuilder::ThemePageBuilder(QTextDocument* page, std::shared_ptr<const render::ThemePage> parts)
    : page_(page), parts_(std::move(parts)) {}

ThemePageBuilder::~ThemePageBuilder() = default;

std::unique_ptr<ThemePageBuilder> ThemePageBuilder::start(QTextDocument* page,
                                                          std::shared_ptr<const render::ThemePage> parts) {
    // The shapes are read under the page's own heading; one naming a stand-in
    // would be taken for a question.
    if (parts->heading.find("QZX") != std::string::npos) return nullptr;
    // Checked whole before anything is built; each question's texts are folded
    // only when it is added.
    for (const QuestionPageData& q : parts->questions)
        if (!readableWithoutReader(q)) return nullptr;
    // Laid out by the theme page's own layout: the same pixels as Qt's, at a
    // fraction of the cost for a page of a thousand tables.
    page->setDocumentLayout(new ThemePageLayout(page));
    // The first question is read with the heading, as the page text has it.
    std::string top = parts->heading;
    if (!parts->questions.empty()) top += render::questionPage(parts->questions.front(), {}, parts->dataFolder);
    page->setHtml(QString::fromStdString(top));
    return std::unique_ptr<ThemePageBuilder>(new ThemePageBuilder(page, std::move(parts)));
}

int ThemePageBuilder::questionsLeft() const {
    const size_t count = parts_->questions.size();
    return count > next_ ? static_cast<int>(count - next_) : 0;
}

void ThemePageBuilder::appendQuestions(int count) {
    if (!page_ || count <= 0 || questionsLeft() == 0) return;
    const size_t end = next_ + static_cast<size_t>(std::min(count, questionsLeft()));
    QTextCursor cursor(page_.data());
    // One edit: the document sorts out its tables once, at the end, instead of
    // after every question.
    cursor.beginEditBlock();
    for (; next_ < end; ++next_) {
        const QuestionPageData q = shownTexts(parts_->questions[next_]);
        auto& shape = shapes_[shapeOf(q)];
        if (!shape) shape = std::make_unique<Shape>(Shape{readShape(q, *parts_, *page_)});
        appendQuestion(cursor, *shape, q);
    }
    cursor.endEditBlock();
}

bool buildThemePageDocument(QTextDocument* page, const render::ThemePage& parts) {
    // The builder lives only as long as this call: it may borrow the parts.
    auto builder = ThemePageBuilder::start(page, std::shared_ptr<const render::ThemePage>(std::shared_ptr<void>(), &parts));
    if (!builder) return false;
    builder->appendAll();
    return true;
}
