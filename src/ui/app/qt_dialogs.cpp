/*
 * Adapts the core's message-box and file-dialog requests to Qt dialogs. QtMessageBoxes::Run maps
 * the request's buttons, icon and default answer to QMessageBox values through the small
 * translation functions. It relabels buttons with the texts given to SetButtonTexts, may expand a
 * details area, runs the box and turns the pressed Qt button back into an Answer. QtFileChooser
 * sends both open and save through RunFileDialog, which converts the paired filter string with
 * QtFilterList and returns the first selected path. Both classes parent their dialogs on the
 * widget given to the constructor or SetParent.
 */
#include "ui/app/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

#include "core/app/settings_store.h"
#include "ui/app/app_messages.h"

namespace nvc::ui {
namespace {

QMessageBox::StandardButtons ButtonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return QMessageBox::Ok;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the listed enumerators; it falls back to a plain OK box.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonOf(Answer answer) {
    switch (answer) {
        case Answer::Ok: return QMessageBox::Ok;
        case Answer::Cancel: return QMessageBox::Cancel;
        case Answer::Yes: return QMessageBox::Yes;
        case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(Icon icon) {
    switch (icon) {
        case Icon::None: return QMessageBox::NoIcon;
        case Icon::Question: return QMessageBox::Question;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// A box closed without a button (window close) counts as its cancelling answer: Cancel,
// or Ok where Ok is the only button.
Answer AnswerOf(int button, Buttons buttons) {
    switch (button) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: break;
    }
    if (buttons == Buttons::Ok) return Answer::Ok;
    return Answer::Cancel;
}

// Shows the lines beneath the text at once, in an area wide enough for a report line and
// tall enough for a screenful of them (half the screen at most); it scrolls beyond that.
void ShowDetails(QMessageBox& box, const QString& details) {
    box.setDetailedText(details);
    for (QAbstractButton* button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::ActionRole) button->click();  // the details button
    // The details text edit exists only after setDetailedText has run; when none is found, the box
    // keeps Qt's own sizing.
    auto* area = box.findChild<QTextEdit*>();
    if (!area) return;
    const QFontMetrics metrics(area->font());
    // Without a screen, a 1024 x 768 area sets the limits.
    const QRect screen = box.screen() ? box.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // A text with three newlines gives 5 lines, so the area asks for 5 line spacings; past 24
    // lines or half the available screen height it stops growing and scrolls.
    const int lines = static_cast<int>(details.count(QLatin1Char('\n'))) + 2;
    // The width is about 100 average characters, but never more than four fifths of the screen
    // width.
    area->setMinimumSize(std::min(metrics.averageCharWidth() * 100, screen.width() * 4 / 5),
                         std::min(metrics.lineSpacing() * std::min(lines, 24), screen.height() / 2));
}

}  // namespace

// An empty details string tells Run to add no details area.
Answer QtMessageBoxes::Show(const MessageRequest& request) { return Run(request, {}); }

Answer QtMessageBoxes::ShowWithDetails(const MessageRequest& request, const std::string& details) {
    return Run(request, details);
}

Answer QtMessageBoxes::Run(const MessageRequest& request, const std::string& details) {
    QMessageBox box(IconOf(request.icon), QString::fromStdString(request.caption.value_or(kDefaultCaption)),
                    QString::fromStdString(request.text), ButtonsOf(request.buttons), parent_);
    // Only buttons the box has are relabelled, because box.button returns null for the others; in
    // an OK/Cancel box, for example, the Yes and No texts go unused.
    for (const auto& [answer, text] : buttonTexts_)
        if (QAbstractButton* button = box.button(ButtonOf(answer))) button->setText(text);
    if (!details.empty()) ShowDetails(box, QString::fromStdString(details));
    QMessageBox::StandardButton preferred = ButtonOf(request.defaultAnswer);
    // A default answer whose button the box lacks is ignored, leaving Qt's own choice of default.
    if (box.button(preferred)) box.setDefaultButton(preferred);
    // Escape and the close box would press No: in a Yes/No question they press an
    // invisible button of their own instead, which answers Cancel.
    QAbstractButton* dismiss = nullptr;
    if (request.buttons == Buttons::YesNo) {
        dismiss = box.addButton(QString(), QMessageBox::RejectRole);
        dismiss->hide();
        box.setEscapeButton(dismiss);
    }
    const int button = box.exec();
    // exec's return value does not identify an added custom button, so the clicked button is
    // compared by pointer before AnswerOf sees the result.
    if (dismiss && box.clickedButton() == dismiss) return Answer::Cancel;
    return AnswerOf(button, request.buttons);
}

// Builds the map that SetButtonTexts expects, loading each label from the message table for the
// interface's language.
std::map<Answer, QString> ButtonTexts(const AppState& state) {
    const auto text = [&state](int number) { return QString::fromStdString(LoadMessage(state, number)); };
    return {{Answer::Ok, text(kMsgConfirm)},
            {Answer::Cancel, text(kMsgCancel)},
            {Answer::Yes, text(kMsgYes)},
            {Answer::No, text(kMsgNo)}};
}

QStringList QtFilterList(const std::string& pairedFilter) {
    QStringList parts = QString::fromStdString(pairedFilter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken as description/pattern pairs; a trailing lone part, such as the empty one
    // after a final bar, is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString& patterns = parts[i + 1];
        // A pair with both halves empty adds no filter entry.
        if (description.isEmpty() && patterns.isEmpty()) continue;
        // Qt reads the patterns from an entry's parentheses, so a description without them gets
        // its pattern appended: "Text|*.txt" becomes "Text (*.txt)".
        if (!description.contains(QLatin1Char('('))) description += " (" + patterns + ")";
        filters << description;
    }
    return filters;
}

namespace {

std::optional<std::string> RunFileDialog(QWidget* parent, const FileRequest& request, bool save) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save dialogs, and open dialogs without mustExist, accept any name; only an open with
    // mustExist requires an existing file.
    dialog.setFileMode(save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtFilterList(request.filter));
    // Qt adds this suffix to a chosen name that has none.
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancelling, or accepting with nothing selected, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::optional<std::string> QtFileChooser::ChooseOpen(const FileRequest& request) {
    return RunFileDialog(parent_, request, false);
}

std::optional<std::string> QtFileChooser::ChooseSave(const FileRequest& request) {
    return RunFileDialog(parent_, request, true);
}

}  // namespace nvc::ui
