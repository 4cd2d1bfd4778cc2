/*
 * Shows or hides a page by switching its root element's shown flag.
 */
#include "navigation/PageState.h"

#include "engine/Element.h"

namespace selvanor {

void PageState::Open() {
    GetElement().SetShown(true);
}

void PageState::Close() {
    GetElement().SetShown(false);
}

} // namespace selvanor
