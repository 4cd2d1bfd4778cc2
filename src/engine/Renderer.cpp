#include "engine/Renderer.h"

#include <atomic>

namespace engine {

ImageAsset::ImageAsset() {
    // Ids only need to be unique within the process; renderers key their caches by them.
    static std::atomic<std::uint64_t> next{1};
    _id = next.fetch_add(1);
}

} // namespace engine
