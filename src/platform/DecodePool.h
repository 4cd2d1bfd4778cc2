#pragma once
// A few threads that decode sprites while the frame that needs them is put together. Made once,
// before any decoding runs: threads started while others fill large pictures wait on the
// process's memory map, and one thread per picture cost more than the decoding gained.

#include "platform/SpriteDecoder.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class DecodePool {
public:
    using Decoded = engine::Result<std::unique_ptr<DecodedSprite>>;

    explicit DecodePool(unsigned threads);
    // Pictures not yet begun are dropped (their futures report a broken promise).
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    std::future<Decoded> Decode(std::filesystem::path png);

private:
    void Work();
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::packaged_task<Decoded()>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace platform
