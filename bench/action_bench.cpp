// quizrun's and quizedit's actions on the 14 × 10,000 bank as the candidate and
// the author wait for them: BM_Action/<name> drives the real windows and times each action from its event
// to the window painted, as the median of 5, beside the goal of 100 ms. This
// process runs offscreen; the same benchmarks are also run once in a child
// quiz_bench on the benchmark's own X server (Xvfb), and its medians are printed
// beside these as xvfb_median_ms.
#ifdef QUIZ_BENCH_GUI
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QKeyEvent>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "action.h"
#include "big_bank.h"
#include "form1.h"
#include "learning_page.h"
#include "page_view.h"
#include "runner/tree_positions.h"
#include "runner_window.h"
#include "search_page.h"
#include "test_page.h"
#include "training_page.h"
#include "xvfb_server.h"

extern char** environ;

namespace {

constexpr double kGoalMs = 100;
constexpr int kRuns = 5;
constexpr double kNoPaintMs = 20000;  // an action that paints nothing in this long is reported as failed
constexpr const char* kChildMark = "QUIZ_BENCH_ACTIONS_UNDER_XVFB";

// Counts the paint events of the widgets of one window (of any window when none).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (!window_ || static_cast<QWidget*>(watched)->window() == window_))
            ++paints_;
        return false;
    }

private:
    const QWidget* window_;
    int paints_ = 0;
};

// Milliseconds from the action's event to the window painted: the action's
// handler runs, then the event loop until the window has painted (a paint pass
// ends with the window flushed to the screen).
double untilPainted(const QWidget* window, const std::function<void()>& action) {
    PaintCounter counter(window);
    QElapsedTimer clock;
    clock.start();
    action();
    while (counter.paints() == 0 && clock.elapsed() < kNoPaintMs) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (counter.paints() == 0) QThread::usleep(200);
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The medians of the child run under Xvfb, by action name; empty in the child
// itself and when no X server could be started.
const std::map<std::string, double>& xvfbMedians() {
    static const std::map<std::string, double> medians = [] {
        std::map<std::string, double> found;
        if (std::getenv(kChildMark) || xvfbDisplay().empty()) return found;
        const std::filesystem::path out = hugeBankFolder() / "actions-under-xvfb.json";
        std::filesystem::remove(out);
        const std::vector<std::string> argv{"/proc/self/exe", "--benchmark_filter=^BM_Action/",
                                            "--benchmark_out=" + out.string(), "--benchmark_out_format=json"};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0 && std::string(*e).rfind("DISPLAY=", 0) != 0)
                env.emplace_back(*e);
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back("DISPLAY=" + xvfbDisplay());
        env.push_back(std::string(kChildMark) + "=1");
        std::vector<char*> args, envp;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        args.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) waitpid(pid, nullptr, 0);
        posix_spawn_file_actions_destroy(&actions);
        // Each benchmark of the report names itself, then lists its counters.
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        const std::string json = text.str();
        for (size_t at = json.find("\"name\": \"BM_Action/"); at != std::string::npos;
             at = json.find("\"name\": \"BM_Action/", at + 1)) {
            const size_t nameStart = at + 19, nameEnd = json.find_first_of("/\"", nameStart);  // after "BM_Action/"
            const size_t value = json.find("\"median_ms\": ", at);
            if (nameEnd == std::string::npos || value == std::string::npos) break;
            found[json.substr(nameStart, nameEnd - nameStart)] = std::atof(json.c_str() + value + 13);
        }
        return found;
    }();
    return medians;
}

runner::TForm1& window() { return hugeBankRunnerWindow(); }

QTabWidget* pages() { return window().findChild<QTabWidget*>("cxPageControl1"); }

void showPage(int tab) {
    pages()->setCurrentIndex(tab);
    settle();
}

const runner::TreePositions& tree() {
    static const runner::TreePositions positions = runner::TreePositions::of(window().mem());
    return positions;
}

// The learning page with theme k's page shown fresh (its first screens filled).
void freshThemePage(int k) {
    showPage(0);
    runner::LearningPage* page = window().learningPage();
    page->selectNode(tree().questionNode(k, 1));
    settle();
    page->selectNode(tree().themeNode(k));
    settle();
    page->view()->setFocus();
}

// A test made on the test page: of all themes (140 entries) or of theme 5 (1,000 entries).
void makeTest(bool allThemes) {
    showPage(3);
    window().findChild<QRadioButton*>(allThemes ? "RadioButton2" : "RadioButton1")->click();
    if (!allThemes) window().findChild<QComboBox*>("CBTest")->setCurrentIndex(4);
    window().findChild<QComboBox*>("CBKolVopr")->setEditText(allThemes ? "140" : "1000");
    settle();
}

// A key pressed and released on w, as the keyboard sends it.
void keyClick(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

QPushButton* button(const char* name) { return window().findChild<QPushButton*>(name); }

// A test of 1,000 entries of theme 5 made and started.
void startedTest() {
    makeTest(false);
    button("BitBtn7")->click();
    button("BtnTest")->click();
    settle();
}

std::map<std::string, Action> actions() {
    std::map<std::string, Action> all;
    all["theme_in_tree"] = {[](int) { showPage(0); window().learningPage()->selectNode(tree().questionNode(1, 1)); },
                            [](int run) { window().learningPage()->selectNode(tree().themeNode(2 + run % 3)); }};
    all["ctrl_end_theme_page"] = {[](int) { freshThemePage(1); },
                                  [](int) { keyClick(window().learningPage()->view(), Qt::Key_End, Qt::ControlModifier); }};
    all["pgdn_theme_page"] = {[](int) { freshThemePage(1); },
                              [](int) { keyClick(window().learningPage()->view(), Qt::Key_PageDown); }};
    all["search_word"] = {[](int) {
                              showPage(1);
                              window().findChild<QLineEdit*>("EdSeardh")->setText("вопрос 777 темы");
                          },
                          [](int) { keyClick(window().findChild<QLineEdit*>("EdSeardh"), Qt::Key_Return); }};
    for (int tab = 0; tab < 4; ++tab)
        all["open_page_" + std::to_string(tab + 1)] = {[tab](int) { showPage((tab + 1) % 4); },
                                                       [tab](int) { pages()->setCurrentIndex(tab); }};
    all["create_test_140_all_themes"] = {[](int) { makeTest(true); }, [](int) { button("BitBtn7")->click(); }};
    all["create_test_1000_one_theme"] = {[](int) { makeTest(false); }, [](int) { button("BitBtn7")->click(); }};
    all["start_test"] = {[](int) {
                             makeTest(false);
                             button("BitBtn7")->click();
                             settle();
                         },
                         [](int) { button("BtnTest")->click(); }};
    all["answer_and_next"] = {[](int run) {
                                  if (run == 0) startedTest();
                              },
                              [](int) {
                                  window().testPage()->MemTest1Click();
                                  button("BB3")->click();
                              }};
    all["finish_test_1000"] = {[](int) { startedTest(); },
                               [](int) { button("Btnzak")->click(); }};
    all["page_the_chart"] = {[](int run) {
                                 if (run > 0) return;
                                 startedTest();
                                 button("Btnzak")->click();
                                 auto* tabs = window().findChild<QTabWidget*>("cxPageControl2");
                                 tabs->setCurrentWidget(window().findChild<QWidget*>("TabSheet7"));
                                 settle();
                             },
                             [](int run) { button(run % 2 ? "BitBtn9" : "BitBtn10")->click(); }};
    all["open_my_progress"] = {[](int) {
                                   for (QWidget* w : QApplication::topLevelWidgets())
                                       if (w != &window() && w->isVisible()) w->hide();
                                   settle();
                               },
                               [](int) {
                                   // Ctrl+P, the window's shortcut (shortcuts come from the window system, not from a key event sent here).
                                   for (QShortcut* key : window().findChildren<QShortcut*>())
                                       if (key->key() == QKeySequence("Ctrl+P")) emit key->activated();
                               },
                               true};
    all["training_next_random"] = {[](int run) {
                                       if (run > 0) return;
                                       // Theme 1 (10,000 questions) in random order.
                                       showPage(2);
                                       window().findChild<QComboBox*>("CBTema")->setCurrentIndex(0);
                                       window().findChild<QComboBox*>("CBForm")->setCurrentIndex(1);
                                       window().trainingPage()->CBTemaPropertiesChange();
                                   },
                                   [](int) { button("BitBtn3")->click(); }};
    all.merge(editorActions());
    return all;
}

void BM_Action(benchmark::State& state, const std::string& name) {
    const Action action = actions().at(name);
    std::vector<double> ms;
    for (auto _ : state) {
        window();
        for (int run = 0; run < kRuns; ++run) {
            action.prepare(run);
            settle();
            const QWidget* painted = action.anyWindow ? nullptr : action.window ? action.window() : &window();
        ms.push_back(untilPainted(painted, [&] { action.act(run); }));
            if (ms.back() >= kNoPaintMs) {
                state.SkipWithError("the window did not paint after the action");
                return;
            }
        }
        state.SetIterationTime(median(ms) / 1000);
    }
    settle();
    const double offscreen = median(ms);
    state.counters["median_ms"] = offscreen;
    state.counters["goal_ms"] = kGoalMs;
    bool within = offscreen <= kGoalMs;
    if (const auto& x = xvfbMedians(); x.count(name)) {
        state.counters["xvfb_median_ms"] = x.at(name);
        within = within && x.at(name) <= kGoalMs;
    }
    state.SetLabel(within ? "within the goal" : "ABOVE the goal");
}

// Registered by name, in the order a candidate meets them.
const bool registered = [] {
    const char* names[] = {"theme_in_tree", "ctrl_end_theme_page", "pgdn_theme_page", "search_word",
                           "open_page_1", "open_page_2", "open_page_3", "open_page_4",
                           "create_test_140_all_themes", "create_test_1000_one_theme", "start_test",
                           "answer_and_next", "finish_test_1000", "page_the_chart", "open_my_progress",
                           "training_next_random", "editor_open_bank", "editor_select_theme_10000",
                           "editor_save_question", "editor_undo_save", "editor_find_word"};
    for (const char* name : names)
        benchmark::RegisterBenchmark((std::string("BM_Action/") + name).c_str(), BM_Action, std::string(name))
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
#endif
