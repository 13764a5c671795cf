/*
 * Registers the option form and the key assignment form with the main frame as factories, and
 * gives the main form a callback that opens the channel edit dialog.
 */
#include "ui/editor/editor_windows.h"

#include "ui/app/command_ids.h"
#include "ui/app/main_frame.h"
#include "ui/editor/channel_edit_dialog.h"
#include "ui/editor/key_assign_form.h"
#include "ui/editor/main_form.h"
#include "ui/editor/option_form.h"

namespace nvc::ui {

void InstallEditorWindows(CMainFrame& frame) {
    frame.SetFormFactory(cmd::kOptionForm, []() -> QWidget* { return new COptionFrm; });
    frame.SetFormFactory(cmd::kKeyForm, []() -> QWidget* { return new CKeyAssignFrm; });
    if (CMainFrm* form = frame.MainForm()) {
        // The callback holds the frame by reference, so it relies on the frame outliving the form;
        // the dialog runs modally and is destroyed when exec returns.
        form->SetChannelEditor([&frame, form] {
            CChannelEditDlg dialog(*form, *frame.Services().messages, &frame);
            dialog.exec();
        });
    }
}

}  // namespace nvc::ui
