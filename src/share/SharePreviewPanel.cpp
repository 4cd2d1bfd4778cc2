/*
 * Defers opening to the end of the frame, then picks the confirm control by page name.
 */
#include "share/SharePreviewPanel.h"

#include "engine/Element.h"
#include "engine/Log.h"

namespace selvanor {

void SharePreviewPanel::OpenAfterCapture(std::string page) {
    StartRoutine(ShowAtEndOfFrame(std::move(page)));
}

// The name is taken by value because the routine goes on after the call that started it has
// returned.
engine::Routine SharePreviewPanel::ShowAtEndOfFrame(std::string page) {
    co_await engine::WaitForEndOfFrame{};
    bool found = false;
    // Every control is set, not just the match, so one left from an earlier page is hidden. An
    // unknown page hides them all, and the panel still opens.
    for (auto& [name, confirm] : _confirms) {
        confirm->SetShown(name == page);
        found = found || name == page;
    }
    if (!found) {
        engine::LogLine("selvanor: the share preview has no confirm control for " + page);
    }
    if (_sheet != nullptr) {
        _sheet->SetShown(false);
    }
    _panel->SetShown(true);
}

void SharePreviewPanel::Close() {
    if (_sheet != nullptr) {
        _sheet->SetShown(false);
    }
    _panel->SetShown(false);
}

bool SharePreviewPanel::IsOpen() const {
    return _panel->ShownSelf();
}

} // namespace selvanor
