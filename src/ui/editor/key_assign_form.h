#pragma once
// The key settings form: the monitor key choices of the main form's key group, with the
// fixed texts of its template. It reads and writes nothing of the image; OK and Cancel
// only close it.
#include "ui/editor/fixed_form.h"

namespace nvc::ui {

class CKeyAssignFrm : public CFixedForm {
    Q_OBJECT
public:
    explicit CKeyAssignFrm(QWidget* parent = nullptr);
};

}  // namespace nvc::ui
