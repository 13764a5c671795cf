#include "ui/alignment/alignment_windows.h"

#include "ui/alignment/test_freq_form.h"
#include "ui/app/command_ids.h"
#include "ui/app/main_frame.h"

namespace nvc::ui {

void InstallAlignmentWindows(CMainFrame& frame) {
    frame.SetFormFactory(cmd::kTestFrequency, [&frame]() -> QWidget* { return new CTestFreqFrm(frame); });
}

}  // namespace nvc::ui
