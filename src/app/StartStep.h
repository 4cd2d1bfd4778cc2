#pragma once
// A start-up step of the scene that is not a component of its own (the profile load, say): runs
// its function once, in the scene's start order.

#include "engine/Component.h"

#include <functional>

namespace selvanor {

class StartStep : public engine::Component {
public:
    explicit StartStep(std::function<void()> step) : _step(std::move(step)) {}

protected:
    void Start() override {
        if (_step) {
            _step();
        }
    }

private:
    std::function<void()> _step;
};

} // namespace selvanor
