#include "page_view.h"

#include <QFileInfo>
#include <QImage>
#include <QTextDocument>

PageView::PageView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
}

void PageView::showPage(const QString& html) {
    pageText_ = html;
    setHtml(html);
}

QVariant PageView::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) return QTextBrowser::loadResource(type, name);
    // The page writes plain paths; a path with blanks or Cyrillic letters arrives
    // percent-encoded, so decode it back to the file's name.
    QString path = name.isLocalFile() ? name.toLocalFile() : name.path(QUrl::FullyDecoded);
    if (auto hit = cache_.constFind(path); hit != cache_.constEnd()) return *hit;
    QImage loaded;
    if (QFileInfo(path).isFile()) loaded.load(path);
    if (loaded.isNull()) return {};  // not kept: the file may appear later
    QVariant image = loaded;
    cache_.insert(path, image);
    return image;
}
