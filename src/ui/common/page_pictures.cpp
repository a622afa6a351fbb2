#include "page_pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPaintDevice>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

#include "picture_cache.h"
#include "render/picture_reference.h"

namespace {
// Qt's own sign of a picture it could not load, so a refused picture looks like a missing one.
const char* const kQtMissingPicture = ":/qt-project.org/styles/commonstyle/images/file-16.png";
// Layout sizes are in pixels of a 96-dpi screen, as Qt's image handler has them.
constexpr qreal kLayoutDpi = 96.0;
}  // namespace

PagePictures::PagePictures(QObject* parent) : QObject(parent) {}

const QPixmap& PagePictures::placeholder() {
    static const QPixmap sign = [] {
        QPixmap qtSign(kQtMissingPicture);
        if (!qtSign.isNull()) return qtSign;
        QPixmap drawn(16, 16);
        drawn.fill(Qt::white);
        QPainter p(&drawn);
        p.setPen(Qt::gray);
        p.drawRect(0, 0, 15, 15);
        return drawn;
    }();
    return sign;
}

void PagePictures::handleImagesOf(QTextDocument* page) {
    page->documentLayout()->registerHandler(QTextFormat::ImageObject, this);
}

QString PagePictures::fileOf(const QString& reference) const {
    const auto file = render::pictureFileOf(folder_.toStdString(), reference.toStdString());
    return file ? QString::fromStdString(*file) : QString();
}

QPixmap PagePictures::pictureOrPlaceholder(const QString& reference) const {
    const QString file = fileOf(reference);
    const QPixmap picture = file.isEmpty() ? QPixmap() : PictureCache::shared().picture(file);
    return picture.isNull() ? placeholder() : picture;
}

QVariant PagePictures::resource(int type, const QUrl& name) const {
    // Anything but a picture (a linked style sheet, a page) is empty: a page
    // reads nothing but its pictures. An empty value, not none, or the document
    // would read the file itself.
    if (type != QTextDocument::ImageResource) return QByteArray();
    // Backgrounds come this way (pictures are drawn by drawObject). The page
    // writes plain paths, which arrive as URLs without a scheme; a path with
    // blanks or Cyrillic letters arrives percent-encoded. Any scheme (file:,
    // http:, a Windows drive letter) is refused. A refused or missing one is a
    // transparent pixel: no background, as before, and never nothing, on which
    // Qt would open the file itself.
    static const QPixmap none = [] {
        QPixmap pixel(1, 1);
        pixel.fill(Qt::transparent);
        return pixel;
    }();
    const QString file = name.scheme().isEmpty() ? fileOf(name.path(QUrl::FullyDecoded)) : QString();
    const QPixmap picture = file.isEmpty() ? QPixmap() : PictureCache::shared().picture(file);
    return picture.isNull() ? none : picture;
}

QSizeF PagePictures::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) {
    const QTextImageFormat image = format.toImageFormat();
    const QString file = fileOf(image.name());
    QSizeF natural = file.isEmpty() ? QSizeF() : QSizeF(PictureCache::shared().size(file));
    if (natural.isEmpty()) natural = placeholder().size();
    // A width or height given in the page wins; one alone keeps the picture's proportions.
    const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
    QSizeF size = natural;
    if (hasWidth && hasHeight)
        size = QSizeF(qRound(image.width()), qRound(image.height()));
    else if (hasWidth)
        size = QSizeF(qRound(image.width()), qRound(image.width() * natural.height() / natural.width()));
    else if (hasHeight)
        size = QSizeF(qRound(image.height() * natural.width() / natural.height()), qRound(image.height()));
    if (const QPaintDevice* device = doc->documentLayout()->paintDevice())
        size *= device->logicalDpiY() / kLayoutDpi;
    return size;
}

void PagePictures::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) {
    const QPixmap picture = pictureOrPlaceholder(format.toImageFormat().name());
    painter->drawPixmap(rect, picture, picture.rect());
}
