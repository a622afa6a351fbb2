#pragma once
// Answers to the modal dialogs a command opens, given before the command runs:
// a pollers waits for its dialog, answers it and ends with it. Each poller belongs
// to owner, so none outlives its test and answers another test's dialog.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

// Answers the next file dialog with path, or cancels it when path is empty; with
// a nameFilter, that filter is chosen first. The dialog's filters go to filters.
inline void chooseFile(QObject* owner, const std::string& path, QString* filters = nullptr,
                       const QString& nameFilter = {}) {
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path, filters, nameFilter] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (!timer->property("bound").toBool()) {
            timer->setProperty("bound", true);
            QObject::connect(dialog, &QDialog::finished, timer, [timer] {
                timer->stop();
                timer->deleteLater();
            });
        }
        if (filters) *filters = dialog->nameFilters().join(";;");
        if (path.empty()) {
            dialog->reject();
            return;
        }
        if (!nameFilter.isEmpty()) dialog->selectNameFilter(nameFilter);
        // selectFile leaves the name box alone while it has the focus: type into it.
        const QFileInfo file(QString::fromStdString(path));
        dialog->setDirectory(file.absolutePath());
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(file.fileName());
        else dialog->selectFile(file.absoluteFilePath());
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start();
}

// Runs act on the next message box named boxName once it is shown; its text goes
// to shownText.
inline void onMessageBox(QObject* owner, const QString& boxName, std::function<void(QMessageBox*)> act,
                         QString* shownText = nullptr) {
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, boxName, act, shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != boxName) return;
        timer->stop();
        timer->deleteLater();
        if (shownText) *shownText = box->text();
        act(box);
    });
    timer->start();
}

// Clicks the button of the next message box named boxName whose text, without
// its "&", is buttonText.
inline void clickInMessageBox(QObject* owner, const QString& boxName, const QString& buttonText,
                              QString* shownText = nullptr) {
    onMessageBox(
        owner, boxName,
        [buttonText](QMessageBox* box) {
            for (auto* button : box->buttons())
                if (button->text().remove('&') == buttonText) return button->click();
            box->reject();  // no such button: the test sees the command cancelled
        },
        shownText);
}
