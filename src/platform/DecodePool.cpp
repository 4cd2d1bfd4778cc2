#include "platform/DecodePool.h"

namespace platform {

DecodePool::DecodePool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) {
        _threads.emplace_back([this] { Work(); });
    }
}

DecodePool::~DecodePool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (std::thread& t : _threads) {
        t.join();
    }
}

std::future<DecodePool::Decoded> DecodePool::Decode(std::filesystem::path png) {
    std::packaged_task<Decoded()> task([file = std::move(png)] { return DecodeSprite(file); });
    auto result = task.get_future();
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(task));
    }
    _wake.notify_one();
    return result;
}

void DecodePool::Work() {
    for (;;) {
        std::packaged_task<Decoded()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                return;
            }
            task = std::move(_queue.front());
            _queue.pop_front();
        }
        task();
    }
}

} // namespace platform
