#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Runs jobs 0 .. jobs-1 on `workers` threads of this process (the calling thread is one of them).
// A job shares nothing with the others: each plays on records of its own. Its result comes back
// as bytes; `collect` sees every result once, one at a time, in the order they finish (callers
// merge with integer sums, so the order does not matter). A job that throws stops the handing
// out of jobs, and Run throws that exception once the running ones are done.
// `weight(job)` is the job's share of the progress bar, shown on a terminal only.
struct JobPool {
    int workers = 1;
    std::string label; // progress bar text; empty: no bar
    void Run(int64_t jobs, const std::function<std::string(int64_t job)>& work,
             const std::function<void(int64_t job, const std::string& result)>& collect,
             const std::function<double(int64_t job)>& weight = nullptr) const;
};

int DefaultWorkers();

// Plain data as bytes and back, for a job's result.
template <class T> std::string Bytes(const T& v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T> T FromBytes(const std::string& s) {
    T v{};
    if (s.size() == sizeof v) __builtin_memcpy(&v, s.data(), sizeof v);
    return v;
}
