/*
 * Builds the save prompt and asks before the image is replaced. On Yes it calls the supplied save
 * callback, then checks the state again to tell whether the save took place.
 */
#include "core/editor/unsaved_work.h"

#include "core/app/settings_store.h"

namespace nvc {

std::string UnsavedChangesText(const AppState& state) {
    const std::string name = state.CurrentFilePath.empty() ? LoadMessage(state, kMsgUntitled) : state.CurrentFilePath;
    return name + " " + LoadMessage(state, kMsgSaveChanges);
}

bool ConfirmReplacingImage(const AppState& state, const AskUser& ask, const std::function<void()>& save) {
    MessageRequest question;
    // An image read from the radio is asked about even when it equals the saved one, and that
    // question comes before the unsaved-changes text.
    if (state.ReadFromRadio)
        question.text = LoadMessage(state, kMsgSaveReadImage);
    else if (state.CurrentImage != state.SavedImage)
        question.text = UnsavedChangesText(state);
    else
        return true;
    question.caption = LoadMessage(state, kMsgQuestionCaption);
    question.buttons = Buttons::YesNoCancel;
    question.icon = Icon::Question;
    question.defaultAnswer = Answer::Yes;
    const Answer answer = ask(question);
    if (answer == Answer::No) return true;
    if (answer != Answer::Yes) return false;
    save();
    // The outcome is read from the state, not from the callback. A save that leaves ReadFromRadio
    // set, or leaves the images different, keeps the image.
    return !state.ReadFromRadio && state.CurrentImage == state.SavedImage;
}

}  // namespace nvc
