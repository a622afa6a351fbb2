#pragma once
#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <list>

// The decoded pictures of one run, shared by every window that shows them.
//
// A file that does not decode (cut short, damaged, not a picture, unreadable) is
// decoded once: the failure is remembered with the file's size and time, and the
// file is tried again only when it changes. Every decode's size is remembered,
// so laying out a page needs no second decode of a big picture. Decoded pictures
// are kept up to a budget of bytes, the least recently asked for going first;
// the last one asked for always stays, so a picture larger than the budget is
// decoded once while it is being shown.
class PictureCache {
public:
    explicit PictureCache(qint64 budgetBytes);

    // The run's cache.
    static PictureCache& shared();

    // The picture in the file at path, or a null pixmap for a file that is not
    // there or does not decode. Only regular files are opened.
    QPixmap picture(const QString& path);
    // The picture's size, decoding it only when it has never been decoded; an
    // invalid size when it does not decode.
    QSize size(const QString& path);

    // How many times a file was decoded, and the bytes the kept pictures take.
    int decodes() const { return decodes_; }
    qint64 keptBytes() const { return keptBytes_; }
    void setBudget(qint64 bytes);
    // Forgets everything (the pictures of another bank).
    void clear();

private:
    // What a file was when it was last decoded.
    struct Known {
        qint64 fileSize = -1;
        QDateTime modified;
        QSize size;  // invalid: it did not decode
    };
    struct Kept {
        QString path;
        QPixmap picture;
    };
    const Known* knownAsItIs(const QString& path, qint64 fileSize, const QDateTime& modified) const;
    QPixmap decode(const QString& path, qint64 fileSize, const QDateTime& modified);
    void keep(const QString& path, const QPixmap& picture);
    void dropKept(const QString& path);
    void trimToBudget();

    qint64 budget_;
    qint64 keptBytes_ = 0;
    int decodes_ = 0;
    QHash<QString, Known> known_;
    std::list<Kept> kept_;  // most recently asked for first
    QHash<QString, std::list<Kept>::iterator> keptAt_;
};
