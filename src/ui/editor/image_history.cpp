/*
 * Keeps an undo history of the whole image as before and after copies on a QUndoStack. Record runs
 * a change and, at the outermost level only, pushes an ImageStep when the image differs. Undo and
 * redo write a stored copy back through PutBack, which updates known_, detects the band and
 * redisplays. known_ is compared with the current image before each change, undo and redo, so a
 * change made outside these paths is pushed as an extra step first.
 */
#include "ui/editor/image_history.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>
#include <QtGlobal>

#include "core/alignment/band_table.h"
#include "core/app/settings_store.h"
#include "ui/app/qt_text.h"

namespace nvc::ui {

// One step: the image before and after the change.
class ImageStep : public QUndoCommand {
public:
    ImageStep(ImageHistory& history, const QString& name, std::string before, std::string after)
        : QUndoCommand(name), history_(history), before_(std::move(before)), after_(std::move(after)) {}

    void undo() override { history_.PutBack(before_); }
    void redo() override {
        // Pushing runs redo once; the change itself has already been made then.
        if (pushed_) history_.PutBack(after_);
        pushed_ = true;
    }

private:
    ImageHistory& history_;
    std::string before_;
    std::string after_;
    bool pushed_ = false;
};

ImageHistory::ImageHistory(AppState& state, std::function<void()> redisplay, QObject* parent)
    : QObject(parent),
      state_(state),
      redisplay_(std::move(redisplay)),
      stack_(new QUndoStack(this)),
      known_(state.CurrentImage) {}

void ImageHistory::Record(const QString& name, const std::function<void()>& change) {
    // Only the outermost call checks for an outside change, because inside a running change the
    // image differs on purpose.
    if (depth_ == 0) AdoptUnrecordedChange();
    const std::string before = state_.CurrentImage;
    ++depth_;
    change();
    --depth_;
    // Nested calls only count depth, so an outer Record that calls another pushes one step, from
    // the image before the outer change to the one after it. A change that leaves the image equal
    // pushes nothing.
    if (depth_ == 0 && state_.CurrentImage != before) Push(name, before);
}

ImageHistory::~ImageHistory() {
    // The stack empties itself when it goes and must not update the menu entries then.
    stack_->disconnect();
}

void ImageHistory::Push(const QString& name, std::string before) {
    // known_ is updated before the push; the push itself drops any redo steps above the stack's
    // index.
    known_ = state_.CurrentImage;
    stack_->push(new ImageStep(*this, name, std::move(before), state_.CurrentImage));
}

void ImageHistory::AdoptUnrecordedChange() {
    if (state_.CurrentImage == known_) return;
    ++unrecordedChanges_;
    qWarning("The image was changed outside the undo history; the change is kept as a step of its own.");
    // The step runs from the last known image to the current one, so undoing it restores what the
    // history last left behind.
    Push(Q(LoadMessage(state_, kMsgOtherChange)), known_);
}

void ImageHistory::Clear() {
    stack_->clear();
    known_ = state_.CurrentImage;
}

void ImageHistory::Undo() {
    AdoptUnrecordedChange();
    stack_->undo();
}

void ImageHistory::Redo() {
    // A change behind the history's back would end the redo steps: the stack drops them
    // when the change becomes a step.
    AdoptUnrecordedChange();
    stack_->redo();
}

void ImageHistory::PutBack(const std::string& image) {
    state_.CurrentImage = image;
    // Updating known_ here keeps the undo itself from being taken for an outside change.
    known_ = image;
    DetectBand(state_, state_.CurrentImage);
    if (redisplay_) redisplay_();
}

QAction* ImageHistory::CreateUndoAction(QObject* parent) { return CreateAction(kMsgUndoStep, true, parent); }

QAction* ImageHistory::CreateRedoAction(QObject* parent) { return CreateAction(kMsgRedoStep, false, parent); }

QAction* ImageHistory::CreateAction(int textMessage, bool undo, QObject* parent) {
    auto* action = new QAction(parent);
    const auto update = [this, action, textMessage, undo] {
        const QString step = undo ? stack_->undoText() : stack_->redoText();
        // trimmed removes the space left in the text when there is no step name.
        action->setText(Q(LoadMessage(state_, textMessage)).arg(step).trimmed());
        action->setEnabled(undo ? stack_->canUndo() : stack_->canRedo());
    };
    update();
    connect(stack_, &QUndoStack::indexChanged, action, update);
    connect(stack_, undo ? &QUndoStack::canUndoChanged : &QUndoStack::canRedoChanged, action, update);
    connect(stack_, undo ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged, action, update);
    // Triggering goes through Undo and Redo so that an outside change is adopted first.
    connect(action, &QAction::triggered, this, [this, undo] { undo ? Undo() : Redo(); });
    return action;
}

}  // namespace nvc::ui
