#pragma once
// Opens the runner's main window on a bank built in a temporary folder.
#include <gtest/gtest.h>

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
    // A control the test needs: a missing one fails the test, named.
    template <class T = QWidget>
    T* get(const char* name) const {
        T* widget = find<T>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Page `index` of the page control on screen, in the active window.
    void openPage(int index);
};

}  // namespace testing_support
