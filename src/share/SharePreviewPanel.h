#pragma once
// The panel that shows the last capture with the confirm control of the page it came from, and
// a way back. The share control opens it after the capture, at the end of the same frame, so it
// is never part of the picture; the share sheet opens within it on confirm.
//
// Like the capture controller it must sit on an element that stays shown.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Element;
}

namespace selvanor {

class SharePreviewPanel : public engine::Component {
public:
    // The confirm control of each share page, by the page's name ("MainPageShare").
    using Confirms = std::vector<std::pair<std::string, engine::Element*>>;

    SharePreviewPanel(engine::Element& panel, Confirms confirms, engine::Element* sheet)
        : _panel(&panel), _confirms(std::move(confirms)), _sheet(sheet) {}

    // Opens the panel for `page` once this frame has been captured.
    void OpenAfterCapture(std::string page);
    void Close();
    bool IsOpen() const;

private:
    engine::Routine ShowAtEndOfFrame(std::string page);

    engine::Element* _panel;
    Confirms _confirms;
    engine::Element* _sheet;
};

} // namespace selvanor
