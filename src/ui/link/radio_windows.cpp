#include "ui/link/radio_windows.h"

#include "ui/app/command_ids.h"
#include "ui/app/main_frame.h"
#include "ui/link/batch_write_dialog.h"
#include "ui/link/fleet_write_form.h"
#include "ui/link/link_test_dialog.h"
#include "ui/link/port_form.h"
#include "ui/link/read_dialog.h"
#include "ui/link/write_dialog.h"

namespace nvc::ui {

namespace {
template <typename Dialog>
void RunModal(CMainFrame& frame) {
    Dialog dialog(frame, &frame);
    dialog.exec();
}
}  // namespace

void InstallRadioWindows(CMainFrame& frame) {
    frame.SetFormFactory(cmd::kPortForm, [&frame]() -> QWidget* { return new CSetComFrm(frame); });
    frame.SetCommandHandler(cmd::kRead, [&frame] { RunModal<CReadRadioDlg>(frame); });
    frame.SetCommandHandler(cmd::kWrite, [&frame] { RunModal<CWriteRadioDlg>(frame); });
    // The frame checks the test password and the read from the radio before calling it.
    frame.SetCommandHandler(cmd::kBatchWrite, [&frame] { RunModal<CBatchWriteDlg>(frame); });
    frame.SetCommandHandler(cmd::kTest1, [&frame] { RunModal<CLinkTestDlg>(frame); });
    // A window of the frame, not a modal dialog: the program stays usable while the radios are written.
    frame.SetFormFactory(cmd::kFleetWrite, [&frame]() -> QWidget* { return new CFleetWriteFrm(frame); });
    frame.SetCommandHandler(cmd::kFleetWrite, [&frame] { frame.OpenOrActivateForm(cmd::kFleetWrite); });
}

}  // namespace nvc::ui
