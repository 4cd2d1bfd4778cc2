#pragma once
// Loads a list of layouts on a few threads while the caller does other work: each is read,
// parsed and built into an element tree of its own, not yet in any scene (which is what makes
// it safe: the loader's factories only create components, and a detached tree has no scene to
// tell). Take hands a layout over, loading it right there when no thread has begun it yet, and
// while a thread is still building it, loads the next layouts no one has begun.
//
// The loader must not change (no AddFactory) while a prefetch uses it.

#include "engine/LayoutLoader.h"

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class LayoutPrefetch {
public:
    // `threads`: how many helpers load ahead (0: Take loads each itself).
    LayoutPrefetch(const LayoutLoader& loader, std::vector<std::string> names, unsigned threads);
    ~LayoutPrefetch();
    LayoutPrefetch(const LayoutPrefetch&) = delete;
    LayoutPrefetch& operator=(const LayoutPrefetch&) = delete;

    // The layout named in the list (each taken once), as LayoutLoader::Load gives it; an error
    // for a name not in the list or taken before.
    Result<LayoutFile> Take(std::string_view name);

    // A sensible number of helpers for this machine.
    static unsigned DefaultThreads();

private:
    struct Entry {
        std::string name;
        std::atomic<bool> claimed{false};
        bool taken = false;
        std::promise<Result<LayoutFile>> promise;
        std::future<Result<LayoutFile>> future = promise.get_future();
    };
    // Claims and loads the next layout no one has begun; false when none is left.
    bool LoadNext();
    void Load(Entry& entry);

    const LayoutLoader& _loader;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::atomic<std::size_t> _next{0};
    std::vector<std::thread> _threads;
};

} // namespace engine
