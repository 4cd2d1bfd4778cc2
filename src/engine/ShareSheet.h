#pragma once
// What the engine needs from the platform's share sheet: one picture file and a text, handed
// over and not waited for. A desktop has no system sheet; the platform layer supplies its own.

#include "engine/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ShareRequest {
    // Null when there is nothing to share (no capture taken yet).
    std::shared_ptr<const Texture> image;
    std::string fileName;  // the name the receiving app sees, e.g. "HoroscopeScreen.png"
    std::string mediaType; // "image/png"
    std::string text;
    // What the picture shows ("Main", "Moon", ...), for naming saved copies.
    std::string source;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

// Keeps every request, for tests.
class RecordingShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override { Requests.push_back(request); }
    std::vector<ShareRequest> Requests;
};

} // namespace engine
