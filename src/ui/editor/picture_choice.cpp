/*
 * Checks a chosen picture file against the bank's limits: it must sit in the picture folder and
 * have a name the bank can store. When either check fails, it offers to copy the file into that
 * folder under a short name not yet taken there. The steps run in order: compare folders and name,
 * pick a copy name, build the reason, ask, copy. Each refusal or failure returns the file's own
 * name.
 */
#include "picture_choice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "editor/picture_name.h"
#include "editor/short_picture_name.h"
#include "message_boxes.h"

namespace editor {

QString adoptChosenPicture(QWidget* parent, const QString& path, const QString& pictureFolder) {
    const QFileInfo chosen(path);
    const QString name = chosen.fileName();
    // Both sides are cleaned absolute paths, so a relative picture folder or a trailing separator
    // still matches the chosen file's folder.
    const bool inFolder = QDir::cleanPath(chosen.absolutePath()) == QDir::cleanPath(QDir(pictureFolder).absolutePath());
    const auto problem = pictureNameProblem(name.toStdString());
    if (inFolder && !problem) return name;

    const QDir folder(pictureFolder);
    const QString copyName = QString::fromStdString(shortPictureName(name.toStdString(), [&](const std::string& n) {
        return folder.exists(QString::fromStdString(n));
    }));
    // The name problem takes precedence in the message: a file that is both outside the folder and
    // too long is reported only for its length.
    const QString why = problem ? QString("Имя файла «%1» длиннее %2 символов: база его не сохранит.")
                                      .arg(name)
                                      .arg(kPictureNameMaxChars)
                                : QString("Файл «%1» лежит не в папке изображений «%2»: страницы вопросов его не найдут.")
                                      .arg(path, pictureFolder);
    // An empty name from shortPictureName means no free short name was found. The author is only
    // warned and must rename the file by hand.
    if (copyName.isEmpty()) {
        warnAuthor(parent, why + "\nПереименуйте файл и положите его в папку изображений.");
        return name;
    }
    if (!askAuthor(parent, "Изображение",
                   why + QString("\n\nСкопировать изображение в папку изображений под именем «%1»?").arg(copyName)))
        return name;
    if (!QFile::copy(path, folder.filePath(copyName))) {
        reportFailure(parent, QString("Не удалось скопировать «%1» в «%2».").arg(path, folder.filePath(copyName)));
        return name;
    }
    return copyName;
}

}  // namespace editor
