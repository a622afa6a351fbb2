#pragma once
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QTextObjectInterface>
#include <QVariant>

class QTextDocument;

// The pictures of a page and what its documents may load. A page is made from
// question texts that anybody may have written: it gets pictures only from its
// picture folder, by bare file name (render::pictureFileOf). Any other picture,
// background, style sheet or linked page opens nothing, and a picture shows the
// missing-picture placeholder. Decoded pictures come from the run's PictureCache.
//
// Registered as the documents' image handler it measures and draws the page's
// pictures itself: a picture is measured by its remembered size and decoded only
// when it is drawn, and the document keeps no copy of it.
class PagePictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit PagePictures(QObject* parent = nullptr);

    // The folder of the bank's pictures, ending with '/'; empty allows nothing.
    void setFolder(const QString& folder) { folder_ = folder; }
    const QString& folder() const { return folder_; }

    // Makes this the image handler of page's layout (call once the layout is final).
    void handleImagesOf(QTextDocument* page);

    // A document resource: a picture or background inside the folder, else a
    // transparent pixel; never anything of another kind (style sheets, pages).
    QVariant resource(int type, const QUrl& name) const;

    // The file a reference of the page may open; empty when it may open none.
    QString fileOf(const QString& reference) const;

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

    // What is shown for a picture that is missing, refused or damaged.
    static const QPixmap& placeholder();

private:
    QPixmap pictureOrPlaceholder(const QString& reference) const;
    QString folder_;
};
