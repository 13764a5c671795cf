#pragma once
// Undo and redo of image changes on Qt's undo stack. Each change the user makes through a
// window (a setting of the main form, a channel edit, a table operation, an import, a band
// change, the test frequencies, the values stored when leaving the alignment mode) runs
// inside Record and becomes one step when it changed the image; undo and redo put the
// image of the step back and let every open form show it. Replacing the image as a whole
// (New, Open, Read) starts a fresh history.
//
// The history knows which image it left behind. An image found changed when the next
// change, undo or redo begins was changed behind its back: that change becomes a step of
// its own ("Other change"), so that undoing an earlier step never takes its bytes away
// unseen, and it is counted so that a test of every path that changes the image finds it.
#include <QObject>
#include <QString>
#include <functional>

#include "core/app/app_state.h"
#include "ui/editor/editor_window_messages.h"

class QAction;
class QUndoStack;

namespace nvc::ui {


class ImageHistory : public QObject {
    Q_OBJECT
public:
    // `redisplay` runs after undo and redo have put an image back.
    ImageHistory(AppState& state, std::function<void()> redisplay, QObject* parent = nullptr);
    ~ImageHistory() override;

    // Runs the change; when the image is different afterwards the change is one step named
    // `name`. A change recorded while another runs belongs to the outer one.
    void Record(const QString& name, const std::function<void()>& change);
    // Forgets every step: the current image is where a fresh history starts.
    void Clear();
    void Undo();
    void Redo();
    // Menu entries that undo and redo through this history, named after the next step.
    QAction* CreateUndoAction(QObject* parent);
    QAction* CreateRedoAction(QObject* parent);
    // How many times the image was found changed outside Record, undo and redo.
    int UnrecordedChanges() const { return unrecordedChanges_; }
    QUndoStack& Stack() { return *stack_; }

private:
    friend class ImageStep;
    void PutBack(const std::string& image);
    void Push(const QString& name, std::string before);
    // Makes a change made behind the history's back a step of its own.
    void AdoptUnrecordedChange();
    QAction* CreateAction(int textMessage, bool undo, QObject* parent);

    AppState& state_;
    std::function<void()> redisplay_;
    QUndoStack* stack_;
    // The image as the last change, undo, redo or Clear left it.
    std::string known_;
    int depth_ = 0;
    int unrecordedChanges_ = 0;
};

}  // namespace nvc::ui
