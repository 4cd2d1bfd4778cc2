#pragma once
// The haptics facility: one medium-impact pulse. A device without haptics does nothing; a pulse
// that fails is dropped silently.

#include <cstddef>

namespace engine {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Pulse() = 0;
};

class NullHaptics : public Haptics {
public:
    void Pulse() override {}
};

// Counts pulses, for tests.
class RecordingHaptics : public Haptics {
public:
    void Pulse() override { ++_pulses; }
    std::size_t Pulses() const { return _pulses; }
    void Reset() { _pulses = 0; }

private:
    std::size_t _pulses = 0;
};

} // namespace engine
