#pragma once
// A bank in a temporary working folder, the editor's window on it, and the
// message boxes it shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "bank/schema.h"
#include "common/page_view.h"
#include "core/test_support.h"
#include "form1.h"
#include "message_boxes.h"

struct ShownBox {
    editor::BoxKind kind;
    QString caption;
    QString text;
};

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        editor::setMessageBoxHook([this](editor::BoxKind kind, const QString& caption, const QString& text) {
            boxes.push_back({kind, caption, text});
        });
        // The questions before a deletion: answered with answerYes, kept in asked.
        editor::setQuestionHook([this](const QString& caption, const QString& text) {
            asked.push_back({editor::BoxKind::Information, caption, text});
            return answerYes;
        });
        std::filesystem::create_directory(dir.path() / "data");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(QString::fromStdString(dir.file("data/pic.png")));
    }
    void TearDown() override {
        editor::setMessageBoxHook({});
        editor::setQuestionHook({});
    }

    // Makes the bank and opens the window on it.
    void open(const std::vector<testing_support::ThemeSpec>& themes) {
        testing_support::makeBank(bankPath(), themes);
        window = std::make_unique<editor::TForm1>();
        window->setPictureFolder(QString::fromStdString(dir.file("data/")));
        QObject::connect(window.get(), &editor::TForm1::statusTextChanged,
                         [this](const QString& text) { statuses << text; });
        ASSERT_TRUE(window->FormShow(QString::fromStdString(bankPath())));
        window->show();
    }

    std::string bankPath() const { return dir.file("test.mdb"); }

#ifdef QUIZEDIT_BINARY
    // Runs the real quizedit in the working folder without a display, as a script
    // does; its exit code, with what it wrote in out and err.
    int runQuizedit(const QStringList& args, QString* out, QString* err) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        p.start(QUIZEDIT_BINARY, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        *out = QString::fromUtf8(p.readAllStandardOutput());
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
#endif

    template <class T>
    T* find(const char* name) {
        T* child = window->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QTreeWidget* tree() { return find<QTreeWidget>("TreeDb"); }
    // The page text HV was given last.
    QString page() { return find<PageView>("HV")->pageText(); }

    QStringList topLabels() {
        QStringList labels;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) labels << tree()->topLevelItem(i)->text(0);
        return labels;
    }
    QStringList childLabels(int theme) {
        QStringList labels;
        auto* item = tree()->topLevelItem(theme);
        for (int i = 0; i < item->childCount(); ++i) labels << item->child(i)->text(0);
        return labels;
    }
    void select(int theme, int question = -1) {
        auto* item = tree()->topLevelItem(theme);
        tree()->setCurrentItem(question < 0 ? item : item->child(question));
    }
    void type(const char* memo, const QString& text) {
        auto* edit = find<QPlainTextEdit>(memo);
        edit->setPlainText(text);
    }
    // One cell of the bank, for checks of what was written.
    std::string cell(const std::string& sql) {
        bank::Database db = bank::openBank(bankPath());
        auto st = db.prepare(sql);
        return st.step() ? st.column(0).toText() : std::string("<none>");
    }

    testing_support::TempDir dir;
    std::unique_ptr<editor::TForm1> window;
    std::vector<ShownBox> boxes;
    std::vector<ShownBox> asked;
    bool answerYes = true;
    QStringList statuses;
};
