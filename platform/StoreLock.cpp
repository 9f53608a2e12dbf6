#include "platform/StoreLock.h"
#include "platform/Log.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

StoreLock::StoreLock(const std::string& storePath) : lockPath_(storePath + ".lock") {
    // Non-blocking: a named pipe put where the lock file goes must not hang the start.
    fd_ = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) fd_ = open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a read-only folder
    if (fd_ < 0) {
        Log::Error("settings store: cannot make the lock file " + lockPath_ + " (" + std::strerror(errno) +
                   "); a second copy of the game on this store would not be stopped");
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::TakenElsewhere;
        return;
    }
    Log::Error("settings store: cannot lock " + lockPath_ + " (" + std::strerror(error) +
               "); a second copy of the game on this store would not be stopped");
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) close(fd_); // the lock file stays: removing it could let two games lock two files
}
