/*
 * Turns the shared radio transfer dialog into a compare. It reads the connected radio and shows
 * the read's outcome. If an image came back, it lists that image's differences from the current
 * image in a message box and keeps the list in differences_.
 */
#include "ui/link/compare_dialog.h"

#include "core/app/settings_store.h"
#include "core/editor/image_diff.h"
#include "core/link/transfers.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/link/link_window_messages.h"

namespace nvc::ui {

CCompareRadioDlg::CCompareRadioDlg(CMainFrame& frame, QWidget* parent)
    : CRadioTransferDlg(frame, kMsgReadCaption, kMsgCompareButton, "read_button", "compare_outcome", parent) {
    setObjectName("compare_window");
    setWindowTitle(Q(frame.Message(kMsgCompareCaption)));
}

bool CCompareRadioDlg::RunTransfer() {
    return RunGuarded([this] {
        ConfigurePort();
        LinkSession session = Session();
        const ReadResult read = ReadRadio(session);
        ShowOutcome(ReadOutcome(read.result));
        // A failed read, or one without an image, returns false and leaves differences_ as the
        // last complete read left it.
        if (!read.result.ok() || !read.image) return false;
        // The radio's image is passed before the current image.
        differences_ = FormatDifferences(DescribeImageDifferences(State(), *read.image, State().CurrentImage),
                                         CatalogueLookup(State()));
        std::string text;
        for (const std::string& line : differences_) text += line + "\n";
        // An empty list shows the same-memory message instead of a blank text.
        Frame().Services().messages->Show({differences_.empty() ? Frame().Message(kMsgSameMemory) : text,
                                           Frame().Message(kMsgDifferencesCaption), Buttons::Ok, Icon::Information,
                                           Answer::Ok});
        return true;
    });
}

}  // namespace nvc::ui
