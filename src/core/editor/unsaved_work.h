#pragma once
// The questions that stand between the user's unsaved work and whatever would discard
// it: New, Open and a band change ask before replacing the image, closing asks too.
#include <functional>
#include <string>

#include "core/app/app_state.h"
#include "core/app/message_box.h"

namespace nvc {

inline constexpr int kMsgSaveReadImage = 2002;
inline constexpr int kMsgSaveChanges = 2004;
inline constexpr int kMsgUntitled = 90026;

using AskUser = std::function<Answer(const MessageRequest&)>;

// "<file path, or the untitled name> <message 2004>".
std::string UnsavedChangesText(const AppState& state);

// Before the image is replaced: an image read from the radio and not saved since
// (message 2002) or an unsaved image (UnsavedChangesText) gets a Yes/No/Cancel
// question captioned 90006, Yes by default. Yes runs `save`. True when the image may
// go: nothing to ask, No, or Yes and the save took place; a cancelled or failed save
// keeps it.
bool ConfirmReplacingImage(const AppState& state, const AskUser& ask, const std::function<void()>& save);

}  // namespace nvc
