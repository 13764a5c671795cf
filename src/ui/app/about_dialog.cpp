/*
 * Builds the about box from catalogue texts and the built edition: five text lines beside a drawn
 * radio icon, with an OK button that accepts the dialog. The title and product line are first made
 * from the upper-cased edition key. When FindEdition knows that key, its own title, product,
 * model, release and owner texts replace them; otherwise the model, release and owner lines stay
 * empty. The dialog's size is fixed once the grid is laid out.
 */
#include "ui/app/about_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/edition.h"
#include "core/app/settings_store.h"
#include "ui/app/app_font.h"
#include "ui/app/app_messages.h"
#include "ui/app/radio_picture.h"

namespace nvc::ui {
namespace {

// Converts the std::string and then upper-cases it, so an edition key "abc" shows as "ABC" in the
// fallback title and product line.
QString Upper(const std::string& text) { return QString::fromStdString(text).toUpper(); }

// Creates an empty label parented to the dialog and gives it an object name, so findChild can
// locate it; its text is set later.
QLabel* Line(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(const AppState& state, QWidget* parent) : QDialog(parent) {
    setObjectName("about_dialog");
    // Captures state by reference, which holds because the lambda is used only while the
    // constructor runs.
    auto message = [&](int number) { return QString::fromStdString(LoadMessage(state, number)); };
    QLabel* name = Line(this, "about_name");        // 1112
    QLabel* model = Line(this, "about_model");      // 1113
    QLabel* version = Line(this, "about_version");  // 1111
    QLabel* release = Line(this, "about_release");  // 1114
    QLabel* owner = Line(this, "about_owner");      // 1115
    auto* icon = new QLabel(this);                  // 1118
    icon->setObjectName("about_icon");
    icon->setPixmap(DrawRadioIcon(48));
    auto* confirm = new QPushButton(message(kMsgConfirm), this);
    confirm->setObjectName("ok_button");
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    // Only the text widgets take the application font in Chinese mode; the icon is a picture and
    // is left out.
    if (state.LanguageOffset == kChineseOffset)
        for (QWidget* widget : std::initializer_list<QWidget*>{name, model, version, release, owner, confirm})
            widget->setFont(AppFont(state));

    // These fallbacks are written first, so an edition key with no entry still gets a title and a
    // product line.
    setWindowTitle(message(kMsgAbout) + " " + Upper(state.EditionKey));
    version->setText(message(kMsgVersion) + " " + QString::fromStdString(state.ProgramVersion));
    name->setText(message(kMsgSoftwareFor) + " " + Upper(state.EditionKey) + " " + message(kMsgRadios));
    if (const Edition* edition = FindEdition(state.EditionKey)) {
        setWindowTitle(message(kMsgAbout) + " " + QString::fromUtf8(edition->titleName));
        name->setText(message(kMsgSoftwareFor) + " " + QString::fromUtf8(edition->productName) + " " + message(kMsgRadios));
        model->setText(QString::fromUtf8(edition->modelLine));
        release->setText(QString::fromUtf8(edition->releaseLine));
        owner->setText(QString::fromUtf8(edition->ownerLine));
    }

    auto* grid = new QGridLayout(this);
    // The icon spans rows 0 to 4 of column 0, one row for each text line added below.
    grid->addWidget(icon, 0, 0, 5, 1, Qt::AlignTop);
    int row = 0;
    for (QLabel* line : {name, model, version, release, owner}) grid->addWidget(line, row++, 1);
    grid->addWidget(confirm, 0, 2, Qt::AlignTop);
    // Only the text column takes extra width, so the icon and the button keep their own size.
    grid->setColumnStretch(1, 1);
    // The size is at least 400 by 190 pixels and larger if the content needs more; the user cannot
    // resize the dialog.
    setFixedSize(sizeHint().expandedTo(QSize(400, 190)));
}

}  // namespace nvc::ui
