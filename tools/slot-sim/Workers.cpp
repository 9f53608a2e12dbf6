#include "Workers.h"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
bool WriteAll(int fd, const char* p, size_t n) {
    while (n) {
        const ssize_t k = write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k, n -= size_t(k);
    }
    return true;
}
// false at a clean end of the stream before the first byte
bool ReadAll(int fd, char* p, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t k = read(fd, p + got, n - got);
        if (k < 0 && errno == EINTR) continue;
        if (k == 0 && got == 0) return false;
        if (k <= 0) throw std::runtime_error("slot-sim: a worker's result was cut short");
        got += size_t(k);
    }
    return true;
}

class ProgressBar {
  public:
    ProgressBar(const std::string& label, double total)
        : label_(label), total_(total), show_(!label.empty() && total > 0 && isatty(STDERR_FILENO)),
          start_(std::chrono::steady_clock::now()) {}
    ~ProgressBar() {
        if (shown_) std::fprintf(stderr, "\r%*s\r", 78, "");
    }
    void Add(double done) {
        done_ += done;
        if (!show_) return;
        const auto now = std::chrono::steady_clock::now();
        if (shown_ && now - last_ < std::chrono::milliseconds(100) && done_ < total_) return;
        last_ = now;
        shown_ = true;
        const double f = done_ / total_, elapsed = std::chrono::duration<double>(now - start_).count();
        const int width = 30, full = int(f * width);
        std::string bar(size_t(full), '#');
        bar.resize(width, '.');
        char eta[32] = "";
        if (f > 0.01) std::snprintf(eta, sizeof eta, "%.0f s left", elapsed * (1 - f) / f);
        std::fprintf(stderr, "\r%s [%s] %3.0f %%  %s   ", label_.c_str(), bar.c_str(), f * 100, eta);
        std::fflush(stderr);
    }

  private:
    std::string label_;
    double total_, done_ = 0;
    bool show_, shown_ = false;
    std::chrono::steady_clock::time_point start_, last_;
};
} // namespace

int DefaultWorkers() {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? int(n) : 1;
}

void JobPool::Run(int64_t jobs, const std::function<std::string(int64_t)>& work,
                  const std::function<void(int64_t, const std::string&)>& collect,
                  const std::function<double(int64_t)>& weight) const {
    if (jobs <= 0) return;
    const int n = int(std::min<int64_t>(std::max(workers, 1), jobs));
    // The next job to hand out, shared by all workers.
    void* shared = mmap(nullptr, sizeof(std::atomic<int64_t>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::runtime_error("slot-sim: no shared memory for the workers");
    auto* next = new (shared) std::atomic<int64_t>(0);

    double total = 0;
    for (int64_t j = 0; j < jobs; ++j)
        total += weight ? weight(j) : 1;
    ProgressBar bar(label, total);

    std::fflush(nullptr); // nothing buffered may be written twice
    std::vector<pid_t> pids;
    std::vector<int> fds;
    for (int w = 0; w < n; ++w) {
        int fd[2];
        if (pipe(fd) != 0) throw std::runtime_error("slot-sim: no pipe for a worker");
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("slot-sim: cannot start a worker");
        if (pid == 0) {
            close(fd[0]);
            for (int other : fds)
                close(other);
            for (int64_t j; (j = next->fetch_add(1)) < jobs;) {
                const std::string result = work(j);
                const uint64_t size = result.size();
                if (!WriteAll(fd[1], reinterpret_cast<const char*>(&j), sizeof j) ||
                    !WriteAll(fd[1], reinterpret_cast<const char*>(&size), sizeof size) ||
                    !WriteAll(fd[1], result.data(), result.size()))
                    _exit(3);
            }
            _exit(0);
        }
        close(fd[1]);
        pids.push_back(pid);
        fds.push_back(fd[0]);
    }

    int64_t collected = 0;
    std::vector<pollfd> open;
    open.reserve(fds.size());
    for (int fd : fds)
        open.push_back({fd, POLLIN, 0});
    while (!open.empty()) {
        if (poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("slot-sim: lost the workers");
        }
        for (size_t i = 0; i < open.size();) {
            if (!(open[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                ++i;
                continue;
            }
            int64_t job;
            uint64_t size;
            if (!ReadAll(open[i].fd, reinterpret_cast<char*>(&job), sizeof job)) {
                close(open[i].fd);
                open.erase(open.begin() + long(i));
                continue;
            }
            ReadAll(open[i].fd, reinterpret_cast<char*>(&size), sizeof size);
            std::string result(size, '\0');
            ReadAll(open[i].fd, result.data(), size);
            collect(job, result);
            bar.Add(weight ? weight(job) : 1);
            ++collected;
            open[i].revents = 0;
            ++i;
        }
    }
    bool failed = false;
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    munmap(shared, sizeof(std::atomic<int64_t>));
    if (failed || collected != jobs) throw std::runtime_error("slot-sim: a worker failed");
}
