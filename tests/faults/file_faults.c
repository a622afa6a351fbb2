/* Faults of the file system for tests, loaded into a program with LD_PRELOAD.
 * Only files under FILE_FAULTS_DIR count (the folder itself too).
 *
 *   FILE_FAULTS_KILL_AT=N      the process kills itself (SIGKILL) right after the
 *                              N-th durable step: fsync, fdatasync, rename or unlink.
 *                              A kill then leaves the files exactly as a crash would
 *                              once that step had reached the disk.
 *   FILE_FAULTS_FULL_AFTER=B   every write past the first B bytes fails with ENOSPC,
 *                              as on a disk that is full.
 *   FILE_FAULTS_LOG=PATH       one line per durable step ("3 fdatasync /dir/x"), and
 *                              at a normal exit "steps S bytes B".
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static long steps;
static long long bytes;

static const char* env(const char* name) {
    const char* v = getenv(name);
    return v && *v ? v : NULL;
}

static int under_dir(const char* path) {
    const char* dir = env("FILE_FAULTS_DIR");
    if (!dir || !path) return 0;
    size_t n = strlen(dir);
    return strncmp(path, dir, n) == 0 && (path[n] == '\0' || path[n] == '/');
}

static int fd_under_dir(int fd) {
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t len = readlink(link, path, sizeof path - 1);
    if (len < 0) return 0;
    path[len] = '\0';
    return under_dir(path);
}

/* The log is written by the system call itself: write() is wrapped below. */
static void log_line(const char* text) {
    const char* log = env("FILE_FAULTS_LOG");
    if (!log) return;
    int fd = (int)syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    syscall(SYS_write, fd, text, strlen(text));
    syscall(SYS_close, fd);
}

static void after_step(const char* what, const char* path) {
    char line[PATH_MAX + 64];
    ++steps;
    snprintf(line, sizeof line, "%ld %s %s\n", steps, what, path ? path : "");
    log_line(line);
    const char* at = env("FILE_FAULTS_KILL_AT");
    if (at && atol(at) == steps) raise(SIGKILL);
}

static void fd_step(const char* what, int fd) {
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t len = readlink(link, path, sizeof path - 1);
    if (len < 0) return;
    path[len] = '\0';
    if (under_dir(path)) after_step(what, path);
}

static void path_step(const char* what, int dirfd, const char* path) {
    char full[PATH_MAX];
    if (path && path[0] != '/' && dirfd == AT_FDCWD && getcwd(full, sizeof full)) {
        strncat(full, "/", sizeof full - strlen(full) - 1);
        strncat(full, path, sizeof full - strlen(full) - 1);
        path = full;
    }
    if (under_dir(path)) after_step(what, path);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

int fsync(int fd) {
    int rc = NEXT(fsync)(fd);
    if (rc == 0) fd_step("fsync", fd);
    return rc;
}

int fdatasync(int fd) {
    int rc = NEXT(fdatasync)(fd);
    if (rc == 0) fd_step("fdatasync", fd);
    return rc;
}

int rename(const char* from, const char* to) {
    int rc = NEXT(rename)(from, to);
    if (rc == 0) path_step("rename", AT_FDCWD, to);
    return rc;
}

int renameat(int fromdir, const char* from, int todir, const char* to) {
    int rc = NEXT(renameat)(fromdir, from, todir, to);
    if (rc == 0) path_step("rename", todir, to);
    return rc;
}

int unlink(const char* path) {
    int rc = NEXT(unlink)(path);
    if (rc == 0) path_step("unlink", AT_FDCWD, path);
    return rc;
}

int unlinkat(int dirfd, const char* path, int flags) {
    int rc = NEXT(unlinkat)(dirfd, path, flags);
    if (rc == 0) path_step("unlink", dirfd, path);
    return rc;
}

/* True when a write of count bytes to fd does not fit on the "disk". */
static int no_room(int fd, size_t count) {
    const char* full = env("FILE_FAULTS_FULL_AFTER");
    if (!fd_under_dir(fd)) return 0;
    if (full && bytes + (long long)count > atoll(full)) {
        errno = ENOSPC;
        return 1;
    }
    bytes += (long long)count;
    return 0;
}

ssize_t write(int fd, const void* data, size_t count) {
    if (no_room(fd, count)) return -1;
    return NEXT(write)(fd, data, count);
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
    if (no_room(fd, count)) return -1;
    return NEXT(pwrite)(fd, data, count, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t count, off64_t offset) {
    if (no_room(fd, count)) return -1;
    return NEXT(pwrite64)(fd, data, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int n) {
    size_t count = 0;
    for (int k = 0; k < n; ++k) count += iov[k].iov_len;
    if (no_room(fd, count)) return -1;
    return NEXT(writev)(fd, iov, n);
}

__attribute__((destructor)) static void report(void) {
    char line[96];
    snprintf(line, sizeof line, "steps %ld bytes %lld\n", steps, bytes);
    log_line(line);
}
