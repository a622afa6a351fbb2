#include "picture_cache.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {
// Enough for every picture of an ordinary bank (a few hundred kilobytes each
// decoded) and a couple of big ones; a 5000 × 5000 picture takes 100 MB.
constexpr qint64 kDefaultBudget = 128LL << 20;

qint64 bytesOf(const QPixmap& p) { return qint64(p.width()) * p.height() * std::max(p.depth(), 8) / 8; }
}  // namespace

PictureCache::PictureCache(qint64 budgetBytes) : budget_(budgetBytes) {}

PictureCache& PictureCache::shared() {
    static PictureCache cache(kDefaultBudget);
    return cache;
}

void PictureCache::setBudget(qint64 bytes) {
    budget_ = bytes;
    trimToBudget();
}

void PictureCache::clear() {
    known_.clear();
    kept_.clear();
    keptAt_.clear();
    keptBytes_ = 0;
}

const PictureCache::Known* PictureCache::knownAsItIs(const QString& path, qint64 fileSize,
                                                     const QDateTime& modified) const {
    const auto it = known_.constFind(path);
    if (it == known_.constEnd() || it->fileSize != fileSize || it->modified != modified) return nullptr;
    return &*it;
}

QPixmap PictureCache::picture(const QString& path) {
    // A directory, a device or a named pipe is never opened (a pipe would hang the window).
    const QFileInfo file(path);
    if (!file.isFile()) return {};
    const qint64 fileSize = file.size();
    const QDateTime modified = file.lastModified();
    if (const Known* known = knownAsItIs(path, fileSize, modified)) {
        if (!known->size.isValid()) return {};  // it did not decode, and it has not changed since
        if (const auto at = keptAt_.constFind(path); at != keptAt_.constEnd()) {
            kept_.splice(kept_.begin(), kept_, *at);
            return kept_.front().picture;
        }
    }
    return decode(path, fileSize, modified);
}

QSize PictureCache::size(const QString& path) {
    const QFileInfo file(path);
    if (const Known* known = knownAsItIs(path, file.size(), file.lastModified())) return known->size;
    return picture(path).size();
}

QPixmap PictureCache::decode(const QString& path, qint64 fileSize, const QDateTime& modified) {
    dropKept(path);
    ++decodes_;
    QImageReader reader(path);
    reader.setAutoTransform(true);  // a photo taken upright shows upright
    const QImage image = reader.read();
    const QPixmap picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    known_.insert(path, {fileSize, modified, picture.isNull() ? QSize() : picture.size()});
    if (!picture.isNull()) keep(path, picture);
    return picture;
}

void PictureCache::keep(const QString& path, const QPixmap& picture) {
    kept_.push_front({path, picture});
    keptAt_.insert(path, kept_.begin());
    keptBytes_ += bytesOf(picture);
    trimToBudget();
}

void PictureCache::dropKept(const QString& path) {
    const auto at = keptAt_.find(path);
    if (at == keptAt_.end()) return;
    keptBytes_ -= bytesOf((*at)->picture);
    kept_.erase(*at);
    keptAt_.erase(at);
}

void PictureCache::trimToBudget() {
    while (keptBytes_ > budget_ && kept_.size() > 1) dropKept(kept_.back().path);
}
