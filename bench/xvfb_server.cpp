/*
 * Starts one Xvfb server per process, on first call, through a function-local static, and stops it
 * at exit. The child gets the write end of a close-on-exec pipe as descriptor 3, where -displayfd
 * has Xvfb write its display number and a newline. The parent reads that number byte by byte and
 * turns it into ":N". A failed pipe or spawn leaves the pid at 0 and the display empty.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

class XvfbServer {
public:
    XvfbServer() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // -displayfd 3: the display's number
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> argv{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end must go, or read() would never see end-of-file if
        // Xvfb exits without writing a number.
        close(fds[1]);
        std::string number;
        char c = 0;
        while (spawned == 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        // posix_spawnp gives no usable pid on failure, so 0 keeps the destructor from signalling
        // anything.
        if (spawned != 0) pid_ = 0;
        if (!number.empty()) display_ = ":" + number;
    }
    ~XvfbServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

}  // namespace

const std::string& xvfbDisplay() {
    static XvfbServer server;
    return server.display();
}
