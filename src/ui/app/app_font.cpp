#include "ui/app/app_font.h"

namespace nvc::ui {

QFont AppFont(const AppState& state) {
    QFont font(QString::fromUtf8(state.LanguageOffset == kChineseOffset ? kChineseFace : kLatinFace),
               kAppFontPoints);
    // Falls back to the desktop's sans face when the named one is missing.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace nvc::ui
