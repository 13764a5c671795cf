#include "ui/alignment/alignment_windows.h"

#include "ui/alignment/adjust_dialog.h"
#include "ui/alignment/test_freq_form.h"
#include "ui/app/command_ids.h"
#include "ui/app/main_frame.h"

namespace nvc::ui {

void InstallAlignmentWindows(CMainFrame& frame) {
    frame.SetFormFactory(cmd::kTestFrequency, [&frame]() -> QWidget* { return new CTestFreqFrm(frame); });
    // The frame checks the test password and the read from the radio before calling it.
    frame.SetCommandHandler(cmd::kTestMode, [&frame] { RunAdjustMode(frame); });
}

}  // namespace nvc::ui
