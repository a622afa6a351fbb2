#pragma once
// Opens the runner's main window on a bank built in a temporary folder.
#include <QString>
#include <memory>

#include "core/test_support.h"
#include "form1.h"

namespace testing_support {

struct RunnerWindow {
    TempDir dir;
    std::unique_ptr<runner::TForm1> form;

    // Builds test.mdb from themes/settings and shows the window (FormShow runs).
    RunnerWindow(const std::vector<ThemeSpec>& themes, const std::vector<std::string>& settings = {});
    QString dataFolder() const { return QString::fromStdString(dir.path().string()) + "/data/"; }

    template <class T>
    T* find(const char* name) const {
        return form->findChild<T*>(name);
    }
};

}  // namespace testing_support
