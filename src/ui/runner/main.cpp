// quizrun: the candidate's test runner. Reads test.mdb and the pictures in data/
// from the working folder.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>

#include "form1.h"
#include "runner_startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("quizrun");
    runner::RunnerStart start = runner::startRunner(QDir::currentPath());
    if (!start.form) {
        std::fprintf(stderr, "%s\n", start.error.toUtf8().constData());
        QMessageBox::critical(nullptr, "Ошибка", start.error);
        return 1;
    }
    start.form->show();
    return app.exec();
}
