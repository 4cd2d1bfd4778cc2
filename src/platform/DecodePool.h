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

// How a frame is about to draw a picture: the whole-pixel size and the tint (0xRRGGBB).
struct DrawnSize {
    int width = 0, height = 0; // 0: not known
    Uint32 rgb = 0xffffff;
    bool operator==(const DrawnSize&) const = default;
};

// A decoded sprite and, when it is drawn at another size or tinted, its copy as drawn.
struct DecodedPicture {
    std::unique_ptr<DecodedSprite> own;
    std::unique_ptr<DecodedSprite> drawn;
    DrawnSize drawnAs;
};

class DecodePool {
public:
    using Decoded = engine::Result<DecodedPicture>;

    explicit DecodePool(unsigned threads);
    // Pictures not yet begun are dropped (their futures report a broken promise).
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    // The PNG decoded, and also resized and tinted as it is drawn (the copy the frame would
    // otherwise make itself) when `drawn` differs from its own size.
    std::future<Decoded> Decode(std::filesystem::path png, DrawnSize drawn = {});

private:
    void Work();
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::packaged_task<Decoded()>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace platform
