#pragma once
#include <chrono>
#include <functional>
#include <vector>

// Delta debugging over a list: the smallest sub-list (in order) that still fails, found by
// removing ever smaller chunks. Each trial is a replay, so the search stops at the deadline and
// returns the smallest failing list found so far. `fails` must hold for the whole input.
template <class T>
std::vector<T> ShrinkList(std::vector<T> items, const std::function<bool(const std::vector<T>&)>& fails,
                          std::chrono::steady_clock::time_point deadline) {
    size_t chunks = 2;
    while (items.size() >= 2 && std::chrono::steady_clock::now() < deadline) {
        const size_t size = (items.size() + chunks - 1) / chunks;
        bool removed = false;
        for (size_t start = 0; start < items.size() && std::chrono::steady_clock::now() < deadline;) {
            std::vector<T> rest(items.begin(), items.begin() + start);
            rest.insert(rest.end(), items.begin() + std::min(items.size(), start + size), items.end());
            if (!rest.empty() && fails(rest)) {
                items = std::move(rest);
                removed = true;
                chunks = std::max<size_t>(chunks - 1, 2);
            } else {
                start += size;
            }
        }
        if (!removed) {
            if (size == 1) break;
            chunks = std::min(items.size(), chunks * 2);
        }
    }
    return items;
}
