// Runs a program as its own child and reports the child's peak RSS, for the
// start-up benchmark. A process's peak RSS (wait4's ru_maxrss) also counts the
// memory of the process it was forked from, up to its exec: started straight from
// the benchmark, quizrun would be charged with the benchmark's own tens of MB. Started
// from this small program it is charged with this program's few hundred kB only.
//
//   peak_rss_launcher [--settle MS] FOLDER PROGRAM [ARGS…]
//
// Runs PROGRAM in FOLDER with this program's stdout and stderr, waits for it, writes
// "PEAK_RSS_KB CPU_SECONDS" on file descriptor 3 and exits with its exit status (125
// when it cannot be started). With --settle, a program that keeps running is ended
// once it has settled: it has used no processor for MS milliseconds on end (at most
// a minute after its start); it then counts as having exited with 0.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The processor time the process has used so far, in clock ticks; -1 once it is gone.
long long cpuTicks(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE* f = std::fopen(path, "r");
    if (!f) return -1;
    char line[1024] = {};
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    const char* afterName = read ? std::strrchr(line, ')') : nullptr;  // the name may hold blanks
    if (!afterName) return -1;
    unsigned long long utime = 0, stime = 0;
    // Fields after the name: state, then 10 numbers, then utime (14th) and stime (15th).
    if (std::sscanf(afterName + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    return static_cast<long long>(utime + stime);
}

void sleepMs(int ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, nullptr);
}

// Ends pid once it has used no processor for settleMs on end.
void endWhenSettled(pid_t pid, int settleMs) {
    constexpr int kStepMs = 10, kLongestMs = 60000;
    long long last = cpuTicks(pid);
    int quietMs = 0;
    for (int waited = 0; waited < kLongestMs && quietMs < settleMs; waited += kStepMs) {
        sleepMs(kStepMs);
        // A program that ended by itself stays a zombie until waited for: it uses
        // no processor, settles, and the kill below does nothing to it.
        const long long now = cpuTicks(pid);
        quietMs = now == last ? quietMs + kStepMs : 0;
        last = now;
    }
    kill(pid, SIGKILL);
}

}  // namespace

int main(int argc, char** argv) {
    int settleMs = 0;
    if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
        settleMs = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) return 125;
    const pid_t pid = fork();
    if (pid < 0) return 125;
    if (pid == 0) {
        close(3);
        if (chdir(argv[1]) != 0) _exit(125);
        execvp(argv[2], argv + 2);
        _exit(125);
    }
    if (settleMs > 0) endWhenSettled(pid, settleMs);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return 125;
    const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    dprintf(3, "%ld %.3f\n", usage.ru_maxrss, cpu);
    if (settleMs > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
