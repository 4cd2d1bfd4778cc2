/*
 * Hands decoding jobs to worker threads through one queue. Decode wraps a picture's work in a
 * packaged task and returns its future; Work takes tasks in order and runs them, which fulfils the
 * future with a picture or an error.
 */
#include "platform/DecodePool.h"

namespace platform {

DecodePool::DecodePool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) {
        _threads.emplace_back([this] { Work(); });
    }
}

DecodePool::~DecodePool() {
    {
        // The flag is set under the mutex so a worker about to sleep cannot miss it.
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (std::thread& t : _threads) {
        t.join();
    }
}

std::future<DecodePool::Decoded> DecodePool::Decode(std::filesystem::path png, DrawnSize drawn) {
    std::packaged_task<Decoded()> task([file = std::move(png), drawn]() -> Decoded {
        auto own = DecodeSprite(file);
        if (!own) {
            return engine::Error{own.ErrorMessage()};
        }
        DecodedPicture picture{std::move(*own), nullptr, drawn};
        const SDL_Surface* s = picture.own->Surface();
        // A tint alone is enough for a copy; an unknown size never makes one.
        if (drawn.width > 0 && drawn.height > 0 &&
            (drawn.width != s->w || drawn.height != s->h || drawn.rgb != 0xffffff)) {
            picture.drawn = ResizeSprite(picture.own->Surface(), picture.own->Opaque(), drawn.width,
                                         drawn.height, drawn.rgb);
        }
        return picture;
    });
    // Must precede the move into the queue, which empties task.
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
            // Stopping wins over queued work.
            if (_stopping) {
                return;
            }
            task = std::move(_queue.front());
            _queue.pop_front();
        }
        // Runs outside the lock, so other workers can take tasks meanwhile.
        task();
    }
}

} // namespace platform
