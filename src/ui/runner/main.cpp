// quizrun: the candidate's test runner. Reads test.mdb and the pictures in data/
// from the working folder.
#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "bank/schema.h"
#include "form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("quizrun");
    const QString folder = QDir::currentPath();
    const QString bankPath = folder + "/test.mdb";
    std::unique_ptr<bank::DatMod> datMod;
    try {
        datMod = std::make_unique<bank::DatMod>(bank::openBank(bankPath.toStdString()));
        datMod->openChain();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Ошибка", QString::fromUtf8(e.what()));
        return 1;
    }
    runner::TForm1 form(std::move(datMod), folder + "/data/");
    try {
        // The bank is read before the window appears, so a broken bank stops here.
        form.FormShow();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Ошибка", QString("Не удалось прочитать базу «%1»: %2")
                                                     .arg(bankPath, QString::fromUtf8(e.what())));
        return 1;
    }
    form.show();
    return app.exec();
}
