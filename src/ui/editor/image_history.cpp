#include "ui/editor/image_history.h"

#include <QUndoCommand>
#include <QUndoStack>

#include "core/alignment/band_table.h"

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
    : QObject(parent), state_(state), redisplay_(std::move(redisplay)), stack_(new QUndoStack(this)) {}

void ImageHistory::Record(const QString& name, const std::function<void()>& change) {
    const std::string before = state_.CurrentImage;
    ++depth_;
    change();
    --depth_;
    if (depth_ == 0 && state_.CurrentImage != before)
        stack_->push(new ImageStep(*this, name, before, state_.CurrentImage));
}

void ImageHistory::Clear() { stack_->clear(); }

void ImageHistory::PutBack(const std::string& image) {
    state_.CurrentImage = image;
    DetectBand(state_, state_.CurrentImage);
    if (redisplay_) redisplay_();
}

}  // namespace nvc::ui
