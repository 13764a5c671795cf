/*
 * Turns a failure to open a port into the text a window shows. DescribePortFailure picks a
 * catalogue message by the fault and fills in the device name. ShowPortFailure puts the window's
 * own message in front of that description, with a blank line between, and shows both in a message
 * box.
 */
#include "core/link/port_failure.h"

#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"

namespace nvc {
namespace {

constexpr int kMsgDeviceMissing = 8050;
constexpr int kMsgDeviceBusy = 8051;
constexpr int kMsgDevicePermission = 8052;
constexpr int kMsgNoDevice = 8053;
constexpr int kMsgDeviceOther = 8054;

}  // namespace

std::string DescribePortFailure(const AppState& state, const SerialError& error) {
    const CoreText device = Lit(error.device());
    const auto text = [&](int number, std::vector<CoreText> args) { return FormatText(Msg(number, std::move(args)), CatalogueLookup(state)); };
    switch (error.fault()) {
    case PortFault::NoDevice: return LoadMessage(state, kMsgNoDevice);
    case PortFault::Missing: return text(kMsgDeviceMissing, {device});
    case PortFault::Busy: return text(kMsgDeviceBusy, {device});
    case PortFault::PermissionDenied: return text(kMsgDevicePermission, {device});
    case PortFault::Other: break;
    }
    // A fault of no known kind with no device named has nothing to fill in, so the system's own
    // reason is shown alone.
    if (error.device().empty()) return error.what();
    return text(kMsgDeviceOther, {device, Lit(error.what())});
}

void ShowPortFailure(LinkSession& session, int number, const SerialError& error) {
    MessageRequest request;
    request.text = LoadMessage(session.state, number) + "\n\n" + DescribePortFailure(session.state, error);
    session.boxes.Show(request);
}

}  // namespace nvc
