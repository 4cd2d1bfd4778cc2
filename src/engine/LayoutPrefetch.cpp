/*
 * Loads a list of layouts ahead on helper threads, with Take as the way to collect them. Helpers
 * walk the list through the shared index _next, and the claimed flag of an entry decides who loads
 * it. A helper's result travels to Take through the entry's promise and future, while an entry
 * Take claims itself is returned directly.
 */
#include "engine/LayoutPrefetch.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace engine {

LayoutPrefetch::LayoutPrefetch(const LayoutLoader& loader, std::vector<std::string> names,
                               unsigned threads)
    : _loader(loader) {
    // The list must be complete before the first thread starts, since helpers read it without a
    // lock.
    for (auto& name : names) {
        auto entry = std::make_unique<Entry>();
        entry->name = std::move(name);
        _entries.push_back(std::move(entry));
    }
    threads = std::min<unsigned>(threads, static_cast<unsigned>(_entries.size()));
    for (unsigned i = 0; i < threads; ++i) {
        _threads.emplace_back([this] {
            while (LoadNext()) {
            }
        });
    }
}

LayoutPrefetch::~LayoutPrefetch() {
    _next = _entries.size(); // helpers stop after the layout in hand
    for (auto& thread : _threads) {
        thread.join();
    }
}

unsigned LayoutPrefetch::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when unknown, which also gives no helpers; 4 cores give 3,
    // 8 give 4.
    return cores <= 1 ? 0 : std::min(4u, cores - 1);
}

bool LayoutPrefetch::LoadNext() {
    // In list order, so the first layouts asked for are the first ready.
    for (std::size_t at = _next++; at < _entries.size(); at = _next++) {
        Entry& entry = *_entries[at];
        // exchange returns the old value, so just one caller sees false and loads the entry.
        if (!entry.claimed.exchange(true)) {
            Load(entry);
            return true;
        }
    }
    return false;
}

void LayoutPrefetch::Load(Entry& entry) {
    try {
        entry.promise.set_value(_loader.Load(entry.name));
    } catch (...) {
        // An exception leaving a thread would end the program; stored here, it is rethrown by
        // get() in Take.
        entry.promise.set_exception(std::current_exception());
    }
}

Result<LayoutFile> LayoutPrefetch::Take(std::string_view name) {
    const auto it = std::find_if(_entries.begin(), _entries.end(),
                                 [&](const auto& e) { return e->name == name && !e->taken; });
    if (it == _entries.end()) {
        return Error{"the layout \"" + std::string(name) + "\" was not asked for ahead"};
    }
    Entry& entry = **it;
    entry.taken = true;
    if (!entry.claimed.exchange(true)) {
        return _loader.Load(entry.name);
    }
    // The layout is in another thread's hands, so load others until it is ready or none is left,
    // then block.
    while (entry.future.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
           LoadNext()) {
    }
    return entry.future.get();
}

} // namespace engine
