/*
 * Carries out the channel plan commands of the main frame: importing a CSV plan through a preview,
 * exporting the used channels as CSV, writing the channel sheet as a PDF, printing it, and
 * comparing with the radio. InstallChannelPlanCommands registers one lambda per command id, each
 * capturing the frame by reference, so the frame must outlive its handlers. Import, PDF export and
 * printing return at once when the frame has no main form. Import runs its change through
 * History().Record, so the whole import is one undo step, and then refreshes the form from its
 * model.
 */
#include "ui/editor/channel_plan_commands.h"

#include <QPrintDialog>
#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/editor/channel_csv.h"
#include "core/editor/channel_import.h"
#include "core/app/settings_store.h"
#include "core/editor/channel_sheet.h"
#include "core/editor/plan_channel.h"
#include "core/image/parameter_file.h"
#include "print/sheet_painter.h"
#include "ui/app/command_ids.h"
#include "ui/app/main_frame.h"
#include "ui/app/qt_text.h"
#include "ui/editor/channel_table_actions.h"
#include "ui/editor/editor_window_messages.h"
#include "ui/editor/image_history.h"
#include "ui/editor/import_preview_dialog.h"
#include "ui/editor/main_form.h"
#include "ui/link/compare_dialog.h"

namespace nvc::ui {

namespace {

// Looks up a catalogue message and turns it into a QString so that .arg() can fill its
// placeholders.
QString Text(CMainFrame& frame, int number) { return Q(frame.Message(number)); }

// One-button OK box; the std::string overload below takes core texts as they are, without a round
// trip through QString.
void Tell(CMainFrame& frame, const QString& text, Icon icon = Icon::None) {
    frame.Services().messages->Show({text.toStdString(), std::nullopt, Buttons::Ok, icon, Answer::Ok});
}

void Tell(CMainFrame& frame, const std::string& text, Icon icon = Icon::None) {
    frame.Services().messages->Show({text, std::nullopt, Buttons::Ok, icon, Answer::Ok});
}

// The sheet gets only the file name of the current path, or an empty name when no file is open,
// plus today's date text.
ChannelSheet CurrentSheet(CMainFrame& frame) {
    const std::string& path = frame.State().CurrentFilePath;
    const std::string name = path.empty() ? std::string() : std::filesystem::path(path).filename().string();
    return BuildChannelSheet(frame.MainForm()->Model(), name, TodayText());
}

// Writes the channels read from the current image as CSV; a negative result from SaveParameterFile
// counts as failure and ends the command before any notes are shown.
void ExportChannels(CMainFrame& frame) {
    FileRequest request;
    request.filter = frame.Message(kMsgCsvFilter) + "|*.csv|";
    request.defaultExtension = "csv";
    request.overwritePrompt = true;
    const std::optional<std::string> path = frame.Services().files->ChooseSave(request);
    if (!path) return;
    const std::string& image = frame.State().CurrentImage;
    if (SaveParameterFile(*path, WriteChannelCsv(ReadUsedChannels(image))) < 0) {
        Tell(frame, frame.Message(kMsgFileCannotBeSaved), Icon::Error);
        return;
    }
    std::string notes;
    // The notes are joined with a blank line between them and shown in one information box, and
    // only when there is at least one.
    for (const std::string& note : UncarriedSettingsNotes(frame.State(), image)) notes += (notes.empty() ? "" : "\n\n") + note;
    if (!notes.empty()) Tell(frame, notes, Icon::Information);
}

void ExportSheetPdf(CMainFrame& frame) {
    if (!frame.MainForm()) return;
    FileRequest request;
    request.filter = frame.Message(kMsgPdfFilter) + "|*.pdf|";
    request.defaultExtension = "pdf";
    request.overwritePrompt = true;
    const std::optional<std::string> path = frame.Services().files->ChooseSave(request);
    if (!path) return;
    if (!WriteChannelSheetPdf(CurrentSheet(frame), *path))
        Tell(frame, Text(frame, kMsgFileNotWritten).arg(Q(*path)), Icon::Error);
}

// Reads the plan, shows what would happen in the preview, and on Import enters the ticked
// rows into the channels they go to, as one step of the undo history.
void ImportChannels(CMainFrame& frame) {
    if (!frame.MainForm()) return;
    FileRequest request;
    request.filter = frame.Message(kMsgCsvFilter) + "|*.csv|";
    request.defaultExtension = "csv";
    request.mustExist = true;
    const std::optional<std::string> path = frame.Services().files->ChooseOpen(request);
    if (!path) return;
    // Read as binary so the bytes reach the plan reader unchanged; `in` is tested after the read,
    // and a file that could not be opened gives the unreadable-file error instead of a plan.
    std::ifstream in(*path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ChannelPlan plan;
    if (in)
        plan = ReadChannelPlan(text);
    else
        plan.error = Lit(frame.Message(kMsgFileUnreadable));
    // One lookup serves both the error text here and the report after the import.
    const MessageLookup lookup = CatalogueLookup(frame.State());
    if (!plan.error.Empty()) {
        Tell(frame, Text(frame, kMsgNothingImported).arg(Q(*path), Q(FormatText(plan.error, lookup))), Icon::Error);
        return;
    }
    // The plan is moved into the preview; only the file name, not the full path, is shown in it.
    ImportPreviewDialog preview(frame.State(), std::move(plan), Q(std::filesystem::path(*path).filename().string()), &frame);
    // Cancelling the preview leaves the image and the undo history untouched.
    if (preview.exec() != QDialog::Accepted) return;
    const ChannelCsv placed = preview.Placed();
    ImportOutcome outcome;
    CMainFrm& form = *frame.MainForm();
    // outcome is captured by reference and read once Record has returned; everything the preview
    // placed becomes a single undo step named by kMsgImportStep.
    frame.History().Record(Text(frame, kMsgImportStep), [&] { outcome = ImportChannelRows(form.Model(), placed); });
    form.RefreshFromModel();
    // A verified import ends silently; otherwise the summary plus the not-verified note is shown
    // as an error, with every report line in the details.
    if (outcome.verified) return;
    std::string report;
    for (const std::string& line : FormatReport(outcome, lookup)) report += line + "\n";
    frame.Services().messages->ShowWithDetails(
        {FormatText(ImportSummary(outcome), lookup) + "\n" + frame.Message(kMsgImportNotVerified), std::nullopt,
         Buttons::Ok, Icon::Error, Answer::Ok},
        report);
}

void PrintSheet(CMainFrame& frame) {
    if (!frame.MainForm()) return;
    // High resolution and A4 are preset before the print dialog, where the user can still change
    // them.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, &frame);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PaintChannelSheet(CurrentSheet(frame), printer)) Tell(frame, Text(frame, kMsgPrinterFailed), Icon::Error);
}

}  // namespace

// The table actions object is given the form as its QObject parent, so the form deletes it; it is
// created only when a form exists, while the command handlers are registered either way.
void InstallChannelPlanCommands(CMainFrame& frame) {
    if (CMainFrm* form = frame.MainForm()) new ChannelTableActions(frame, *form);
    frame.SetCommandHandler(cmd::kImportChannels, [&frame] { ImportChannels(frame); });
    frame.SetCommandHandler(cmd::kExportChannels, [&frame] { ExportChannels(frame); });
    frame.SetCommandHandler(cmd::kExportSheetPdf, [&frame] { ExportSheetPdf(frame); });
    frame.SetCommandHandler(cmd::kPrintSheet, [&frame] { PrintSheet(frame); });
    // The compare dialog is modal and lives only for its exec call.
    frame.SetCommandHandler(cmd::kCompareWithRadio, [&frame] {
        CCompareRadioDlg dialog(frame, &frame);
        dialog.exec();
    });
}

}  // namespace nvc::ui
