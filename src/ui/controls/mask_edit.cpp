/*
 * Clamps the stored selection start and length to the current text before applying them, and
 * raises the box above its siblings whenever it is shown.
 */
#include "ui/controls/mask_edit.h"

#include <algorithm>

namespace nvc::ui {

void CMSMask::ApplySelection() {
    const int length = static_cast<int>(text().size());
    const int start = std::clamp(selStart_, 0, length);
    const int count = std::clamp(selLength_, 0, length - start);
    if (count == 0)
        setCursorPosition(start);
    else
        setSelection(start, count);
}

void CMSMask::ShowWindow(bool visible) {
    setVisible(visible);
    if (visible) raise();
}

}  // namespace nvc::ui
