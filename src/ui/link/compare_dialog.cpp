#include "ui/link/compare_dialog.h"

#include "core/app/settings_store.h"
#include "core/editor/image_diff.h"
#include "core/link/transfers.h"
#include "ui/app/main_frame.h"

namespace nvc::ui {

namespace {
constexpr int kCaption = 3017;
// The start button says what the window does.
constexpr int kCompareButton = 8441;
constexpr const char* kNoDifferences = "The radio holds the same memory as the current image.";
constexpr const char* kDifferencesCaption = "Radio -> current image";
}  // namespace

CCompareRadioDlg::CCompareRadioDlg(CMainFrame& frame, QWidget* parent)
    : CRadioTransferDlg(frame, kCaption, kCompareButton, "read_button", "compare_outcome", parent) {
    setObjectName("compare_window");
    setWindowTitle("Compare with radio");
}

bool CCompareRadioDlg::RunTransfer() {
    return RunGuarded([this] {
        ConfigurePort();
        LinkSession session = Session();
        const ReadResult read = ReadRadio(session);
        ShowOutcome(ReadOutcome(read.result));
        if (!read.result.ok() || !read.image) return false;
        differences_ = FormatDifferences(DescribeImageDifferences(State(), *read.image, State().CurrentImage),
                                         CatalogueLookup(State()));
        std::string text;
        for (const std::string& line : differences_) text += line + "\n";
        Frame().Services().messages->Show({differences_.empty() ? kNoDifferences : text, kDifferencesCaption,
                                           Buttons::Ok, Icon::Information, Answer::Ok});
        return true;
    });
}

}  // namespace nvc::ui
