// Runs a program as its own child and reports the child's peak RSS, for the
// start-up benchmark. A process's peak RSS (wait4's ru_maxrss) also counts the
// memory of the process it was forked from, up to its exec: started straight from
// the benchmark, quizrun would be charged with the benchmark's own tens of MB. Started
// from this small program it is charged with this program's few hundred kB only.
//
//   peak_rss_launcher FOLDER PROGRAM [ARGS…]
//
// Runs PROGRAM in FOLDER with this program's stdout and stderr, waits for it, writes
// its peak RSS in kB on file descriptor 3 and exits with its exit status (125 when it
// cannot be started).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) return 125;
    const pid_t pid = fork();
    if (pid < 0) return 125;
    if (pid == 0) {
        close(3);
        if (chdir(argv[1]) != 0) _exit(125);
        execvp(argv[2], argv + 2);
        _exit(125);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return 125;
    dprintf(3, "%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
