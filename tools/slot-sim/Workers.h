#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Runs jobs 0 .. jobs-1 in `workers` forked processes, each with its own copy of the engine's
// static state. A job's result comes back as bytes; `collect` sees every result once, in the
// order they finish (callers merge with integer sums, so the order does not matter).
// `weight(job)` is the job's share of the progress bar, shown on a terminal only.
struct JobPool {
    int workers = 1;
    std::string label; // progress bar text; empty: no bar
    void Run(int64_t jobs, const std::function<std::string(int64_t job)>& work,
             const std::function<void(int64_t job, const std::string& result)>& collect,
             const std::function<double(int64_t job)>& weight = nullptr) const;
};

int DefaultWorkers();

// Plain data as bytes and back, for the pipe.
template <class T> std::string Bytes(const T& v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T> T FromBytes(const std::string& s) {
    T v{};
    if (s.size() == sizeof v) __builtin_memcpy(&v, s.data(), sizeof v);
    return v;
}
