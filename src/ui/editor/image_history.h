#pragma once
// Undo and redo of image changes on Qt's undo stack. Each change the user makes through a
// window (a setting of the main form, a channel edit, a table operation, an import, a band
// change, the test frequencies) runs inside Record and becomes one step when it changed the
// image; undo and redo put the image of the step back and let every open form show it.
// Replacing the image as a whole (New, Open, Read) starts a fresh history.
#include <QObject>
#include <QString>
#include <functional>

#include "core/app/app_state.h"

class QUndoStack;

namespace nvc::ui {

class ImageHistory : public QObject {
    Q_OBJECT
public:
    // `redisplay` runs after undo and redo have put an image back.
    ImageHistory(AppState& state, std::function<void()> redisplay, QObject* parent = nullptr);

    // Runs the change; when the image is different afterwards the change is one step named
    // `name`. A change recorded while another runs belongs to the outer one.
    void Record(const QString& name, const std::function<void()>& change);
    // Forgets every step.
    void Clear();
    QUndoStack& Stack() { return *stack_; }

private:
    friend class ImageStep;
    void PutBack(const std::string& image);

    AppState& state_;
    std::function<void()> redisplay_;
    QUndoStack* stack_;
    int depth_ = 0;
};

}  // namespace nvc::ui
