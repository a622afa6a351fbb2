// Benchmarks of the quiz programs. Run with `make bench`.
#include <benchmark/benchmark.h>

#ifdef QUIZ_BENCH_GUI
#include <QApplication>
#endif

// Chooses the offscreen Qt platform unless QT_QPA_PLATFORM is already set, such as xcb for the
// child run under Xvfb; this must happen before QApplication is constructed.
int main(int argc, char** argv) {
#ifdef QUIZ_BENCH_GUI
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
