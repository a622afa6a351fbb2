// Whole-process start-up of quizrun: exec -> first paint of the main window, on the
// demo bank, the 14 x 1,000 and the 14 x 10,000 bank, beside the sqlite3 shell
// printing the same bank's Tema, Voprosi and Otveti (the floor any loader pays).
// quizrun is started in the bank's folder offscreen and under a real X server (an
// Xvfb the benchmark starts on a free display), with QUIZRUN_EXIT_AFTER_FIRST_PAINT
// set: it says "first paint" on stdout and quits, or with "stay" goes on until it
// has settled (no processor used for 300 ms), when the launcher ends it. The peak
// RSS and the processor time are the child's own (wait4 in a small launcher, so
// the benchmark's memory is not counted in them).
#ifdef QUIZ_BENCH_GUI
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "big_bank.h"
#include "progress_fixture.h"
#include "xvfb_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    double seconds = 0;  // exec -> the awaited moment
    double peakRssMb = 0;
    double cpuSeconds = 0;  // processor time of the whole run
    bool ok = false;
};

// How quizrun is started: on which platform, and whether it quits after its first
// paint or is ended once it has settled.
enum class Platform { Offscreen, Xvfb };
struct Launch {
    Platform platform = Platform::Offscreen;
    bool untilSettled = false;
};
constexpr int kSettledAfterMs = 300;



// The bench's scratch home (never the user's); the data folder holds the progress store.
fs::path scratchHome() { return fs::temp_directory_path() / "quiz-bench-startup-home"; }

// The child's environment: its platform, settings in the scratch home and the
// progress store under dataHome, and the request to report the first paint.
std::vector<std::string> childEnvironment(const fs::path& dataHome, Launch launch) {
    const fs::path scratch = scratchHome();
    fs::create_directories(scratch / "config");
    fs::create_directories(dataHome);
    const bool x = launch.platform == Platform::Xvfb;
    const std::vector<std::pair<std::string, std::string>> set{
        {"QT_QPA_PLATFORM", x ? "xcb" : "offscreen"},
        {"DISPLAY", x ? xvfbDisplay() : ""},
        {"XDG_CONFIG_HOME", (scratch / "config").string()},
        {"XDG_DATA_HOME", dataHome.string()},
        {"QUIZRUN_EXIT_AFTER_FIRST_PAINT", launch.untilSettled ? "stay" : "1"},
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const bool replaced = std::any_of(set.begin(), set.end(),
                                          [&](const auto& kv) { return entry.rfind(kv.first + "=", 0) == 0; });
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : set) env.push_back(name + "=" + value);
    return env;
}

// Starts argv in folder through the launcher (see peak_rss_launcher.cpp) with its
// stdout on a pipe (or /dev/null); when awaitLine, the time is taken at the first
// line the child writes, else at its exit. The peak RSS is the program's own.
Run runChild(const std::vector<std::string>& argv, const fs::path& folder, bool awaitLine,
             const fs::path& dataHome = scratchHome() / "data", Launch how = {}) {
    Run run;
    int linePipe[2], rssPipe[2];
    if (pipe2(linePipe, O_CLOEXEC) != 0) return run;
    if (pipe2(rssPipe, O_CLOEXEC) != 0) {
        close(linePipe[0]);
        close(linePipe[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (awaitLine) posix_spawn_file_actions_adddup2(&actions, linePipe[1], STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, rssPipe[1], 3);

    const std::vector<std::string> envStrings = childEnvironment(dataHome, how);
    std::vector<char*> envp;
    for (const auto& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::vector<std::string> launch{PEAK_RSS_LAUNCHER};
    if (how.untilSettled) launch.insert(launch.end(), {"--settle", std::to_string(kSettledAfterMs)});
    launch.push_back(folder.string());
    launch.insert(launch.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (const auto& a : launch) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(linePipe[1]);
    close(rssPipe[1]);
    if (spawned != 0) {
        close(linePipe[0]);
        close(rssPipe[0]);
        return run;
    }
    bool sawLine = !awaitLine;
    if (awaitLine) {
        char c = 0;
        while (read(linePipe[0], &c, 1) == 1)
            if (c == '\n') {
                sawLine = true;
                break;
            }
    }
    auto end = Clock::now();
    close(linePipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!awaitLine) end = Clock::now();
    char rss[64] = {};
    const ssize_t got = read(rssPipe[0], rss, sizeof rss - 1);
    close(rssPipe[0]);
    run.seconds = std::chrono::duration<double>(end - start).count();
    double rssKb = 0, cpu = 0;
    if (got > 0 && std::sscanf(rss, "%lf %lf", &rssKb, &cpu) == 2) {
        run.peakRssMb = rssKb / 1024.0;
        run.cpuSeconds = cpu;
    }
    run.ok = sawLine && got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

Run quizrunStart(const fs::path& folder, const fs::path& dataHome = scratchHome() / "data", Launch how = {}) {
    return runChild({QUIZRUN_PATH}, folder, true, dataHome, how);
}

Run shellPrintsBank(const fs::path& folder) {
    return runChild({"sqlite3", (folder / "test.mdb").string(),
                     "select * from Tema; select * from Voprosi; select * from Otveti;"},
                    folder, false);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

enum class Bank { Demo, Questions14k, Questions140k };

fs::path folderOf(Bank bank) {
    switch (bank) {
    case Bank::Demo: return QUIZ_DEMO_DIR;
    case Bank::Questions14k: return bigBankFolder();
    case Bank::Questions140k: return hugeBankFolder();
    }
    return {};
}

// Medians of a few runs; the demo bank's start and the shell are run in turn with
// the bank's own start, so a busy moment of the machine falls on all of them. Each
// start runs until the program has settled: offscreen, and under Xvfb as a user sees it.
void BM_QuizrunStartup(benchmark::State& state, Bank bank) {
    const fs::path folder = folderOf(bank);
    const fs::path demo = folderOf(Bank::Demo);
    const fs::path data = scratchHome() / "data";
    const int runs = bank == Bank::Questions140k ? 3 : 5;
    const bool withX = !xvfbDisplay().empty();
    const Launch offscreen{Platform::Offscreen, true}, xvfb{Platform::Xvfb, true};
    for (auto _ : state) {
        // One start of each first: files in the page cache, the progress store made.
        // Started as the measured runs are (ended once settled), so what happens when
        // the program quits is no part of these figures.
        quizrunStart(demo, data, offscreen);
        if (!quizrunStart(folder, data, offscreen).ok || (withX && !quizrunStart(folder, data, xvfb).ok)) {
            state.SkipWithError("quizrun did not report its first paint");
            return;
        }
        struct Figures {
            std::vector<double> start, demoStart, rss, demoRss, cpu;
            void add(const Run& own, const Run& onDemo) {
                start.push_back(own.seconds);
                rss.push_back(own.peakRssMb);
                cpu.push_back(own.cpuSeconds);
                demoStart.push_back(onDemo.seconds);
                demoRss.push_back(onDemo.peakRssMb);
            }
        } plain, x;
        std::vector<double> shell;
        for (int r = 0; r < runs; ++r) {
            const Run own = quizrunStart(folder, data, offscreen);
            const Run onDemo = quizrunStart(demo, data, offscreen);
            const Run ownX = withX ? quizrunStart(folder, data, xvfb) : Run{0, 0, 0, true};
            const Run onDemoX = withX ? quizrunStart(demo, data, xvfb) : Run{0, 0, 0, true};
            const Run sqlite = shellPrintsBank(folder);
            if (!own.ok || !onDemo.ok || !ownX.ok || !onDemoX.ok || !sqlite.ok) {
                state.SkipWithError("a child failed");
                return;
            }
            plain.add(own, onDemo);
            x.add(ownX, onDemoX);
            shell.push_back(sqlite.seconds);
        }
        const auto maxOf = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
        state.SetIterationTime(median(withX ? x.start : plain.start));
        state.counters["shell_s"] = median(shell);
        for (const auto& [prefix, f] : {std::pair<std::string, const Figures&>{"", plain}, {"xvfb_", x}}) {
            if (prefix == "xvfb_" && !withX) continue;
            const double aboveDemo = median(f.start) - median(f.demoStart);
            state.counters[prefix + "start_s"] = median(f.start);
            state.counters[prefix + "demo_start_s"] = median(f.demoStart);
            state.counters[prefix + "above_demo_per_shell"] = aboveDemo / median(shell);
            state.counters[prefix + "settled_rss_MB"] = maxOf(f.rss);
            state.counters[prefix + "demo_settled_rss_MB"] = maxOf(f.demoRss);
            state.counters[prefix + "cpu_s"] = median(f.cpu);
        }
        if (!withX) state.SetLabel("no Xvfb: offscreen only");
    }
}

// What the candidate's progress adds to the start on the 14 x 1,000 bank: a store
// with weeks of answers to every question (read, and every question hashed)
// against an empty store, started in turn.
void BM_QuizrunStartupWithProgress14k(benchmark::State& state) {
    const fs::path folder = folderOf(Bank::Questions14k);
    const fs::path empty = scratchHome() / "data-empty-progress";
    const fs::path full = scratchHome() / "data-weeks-of-progress";
    fs::remove_all(empty);
    fs::remove_all(full);
    fs::create_directories(full / "quiz" / "quizrun");
    fs::copy_file(weeksOfProgressStore(), full / "quiz" / "quizrun" / "progress.sqlite");
    for (auto _ : state) {
        quizrunStart(folder, empty);
        if (!quizrunStart(folder, full).ok) {
            state.SkipWithError("quizrun did not report its first paint");
            return;
        }
        std::vector<double> without, with;
        for (int r = 0; r < 7; ++r) {
            const Run plain = quizrunStart(folder, empty);
            const Run known = quizrunStart(folder, full);
            if (!plain.ok || !known.ok) {
                state.SkipWithError("a child failed");
                return;
            }
            without.push_back(plain.seconds);
            with.push_back(known.seconds);
        }
        state.SetIterationTime(median(with));
        state.counters["start_s"] = median(with);
        state.counters["empty_store_start_s"] = median(without);
        state.counters["added_ms"] = (median(with) - median(without)) * 1000;
    }
}

}  // namespace

BENCHMARK(BM_QuizrunStartupWithProgress14k)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuizrunStartup, demo, Bank::Demo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuizrunStartup, 14x1000, Bank::Questions14k)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuizrunStartup, 14x10000, Bank::Questions140k)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif
