/*
 * Asks the colour manager afresh on each call and keeps no colour itself.
 */
#include "theme/ThemeText.h"

#include "engine/Text.h"
#include "theme/ThemeTextColorManager.h"

namespace selvanor {

void ThemeText::ApplyTheme() {
    _currentText->SetColor(_themeTextColorManager->GetColor(_textType));
}

} // namespace selvanor
