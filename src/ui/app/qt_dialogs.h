#pragma once
// Message boxes and file dialogs of the desktop program, shown with Qt's own dialogs.
#include <QString>
#include <QStringList>
#include <map>

#include "core/app/app_state.h"
#include "core/app/message_box.h"
#include "ui/app/file_chooser.h"

class QWidget;

namespace nvc::ui {

// Caption of message boxes that are shown without one: the program's name.
inline constexpr const char* kDefaultCaption = "nvc11";

class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    // The texts of the OK, Cancel, Yes and No buttons in the interface's language.
    void SetButtonTexts(std::map<Answer, QString> texts) { buttonTexts_ = std::move(texts); }
    Answer Show(const MessageRequest& request) override;
    Answer ShowWithDetails(const MessageRequest& request, const std::string& details) override;

private:
    Answer Run(const MessageRequest& request, const std::string& details);
    QWidget* parent_;
    std::map<Answer, QString> buttonTexts_;
};

class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::string> ChooseOpen(const FileRequest& request) override;
    std::optional<std::string> ChooseSave(const FileRequest& request) override;

private:
    QWidget* parent_;
};

// The texts of the OK, Cancel, Yes and No buttons in the interface's language.
std::map<Answer, QString> ButtonTexts(const AppState& state);

// "Parameter file(*.dat)|*.dat|" -> {"Parameter file(*.dat)"}: Qt's filter list, where each
// entry carries its patterns in parentheses.
QStringList QtFilterList(const std::string& pairedFilter);

}  // namespace nvc::ui
