/*
 * Shares numbered jobs among threads by an atomic counter, so a free thread takes the next one and
 * uneven jobs balance themselves. Only the work call runs in parallel: handing a result to the
 * caller and moving the progress bar happen under one mutex. The first exception is kept, stops
 * the counter and is rethrown once the threads have joined.
 */
#include "Workers.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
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
        // Redraws at most every 100 ms, though the call that reaches the total is drawn at once.
        if (shown_ && now - last_ < std::chrono::milliseconds(100) && done_ < total_) return;
        last_ = now;
        shown_ = true;
        const double f = done_ / total_, elapsed = std::chrono::duration<double>(now - start_).count();
        const int width = 30, full = int(f * width);
        std::string bar(size_t(full), '#');
        bar.resize(width, '.');
        char eta[32] = "";
        // Assumes a steady pace: 25 % done after 10 s gives 10 * 0.75 / 0.25 = 30 s left.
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
    // Never more threads than jobs: 8 workers with 3 jobs run as 3.
    const int n = int(std::min<int64_t>(std::max(workers, 1), jobs));
    double total = 0;
    for (int64_t j = 0; j < jobs; ++j)
        total += weight ? weight(j) : 1;
    ProgressBar bar(label, total);

    std::atomic<int64_t> next{0}; // the next job to hand out
    std::mutex collecting;        // collect and the bar see one result at a time
    std::exception_ptr failure;   // the first job that threw; the others stop taking jobs
    auto worker = [&] {
        for (int64_t j; (j = next.fetch_add(1)) < jobs;) {
            try {
                const std::string result = work(j);
                const std::lock_guard lock(collecting);
                collect(j, result);
                bar.Add(weight ? weight(j) : 1);
            } catch (...) {
                // Unwinding has already released the lock of the try block, so this cannot
                // deadlock even when collect threw.
                const std::lock_guard lock(collecting);
                if (!failure) failure = std::current_exception();
                next.store(jobs);
            }
        }
    };
    {
        // Leaving this block joins the threads, so failure can then be read without the lock.
        std::vector<std::jthread> threads;
        threads.reserve(size_t(n));
        for (int w = 1; w < n; ++w)
            threads.emplace_back(worker);
        worker(); // the calling thread is a worker too
    }
    if (failure) std::rethrow_exception(failure);
}
