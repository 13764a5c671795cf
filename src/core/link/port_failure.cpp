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
    const std::string& device = error.device();
    switch (error.fault()) {
    case PortFault::NoDevice: return LoadMessage(state, kMsgNoDevice);
    case PortFault::Missing: return FillPlaceholders(LoadMessage(state, kMsgDeviceMissing), {device});
    case PortFault::Busy: return FillPlaceholders(LoadMessage(state, kMsgDeviceBusy), {device});
    case PortFault::PermissionDenied: return FillPlaceholders(LoadMessage(state, kMsgDevicePermission), {device});
    case PortFault::Other: break;
    }
    if (device.empty()) return error.what();
    return FillPlaceholders(LoadMessage(state, kMsgDeviceOther), {device, error.what()});
}

void ShowPortFailure(LinkSession& session, int number, const SerialError& error) {
    MessageRequest request;
    request.text = LoadMessage(session.state, number) + "\n\n" + DescribePortFailure(session.state, error);
    session.boxes.Show(request);
}

}  // namespace nvc
