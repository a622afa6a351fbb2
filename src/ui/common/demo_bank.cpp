/*
 * Looks for the demo bank relative to the running program's folder and returns the first candidate
 * that is an existing file.
 */
#include "demo_bank.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString demoBankPath() {
    const QDir programs(QCoreApplication::applicationDirPath());
    // Installed: PREFIX/bin/quizrun and PREFIX/share/quiz/demo.
    // Build tree: build/src/ui/quizrun and build/demo.
    for (const char* relative : {"../share/quiz/demo/test.mdb", "../../demo/test.mdb"}) {
        const QFileInfo candidate(programs.filePath(relative));
        // The canonical path resolves the ".." steps.
        if (candidate.isFile()) return candidate.canonicalFilePath();
    }
    return {};
}
