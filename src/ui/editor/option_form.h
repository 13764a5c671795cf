#pragma once
// The optional-function form: the time-out timers, squelch, bandwidth, power and the
// three switches of the main form's option group, with the fixed texts of its template.
// It reads and writes nothing of the image; OK and Cancel only close it.
#include "ui/editor/fixed_form.h"

namespace nvc::ui {

class COptionFrm : public CFixedForm {
    Q_OBJECT
public:
    explicit COptionFrm(QWidget* parent = nullptr);
};

}  // namespace nvc::ui
