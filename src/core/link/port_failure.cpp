#include "core/link/port_failure.h"

#include "core/app/settings_store.h"

namespace nvc {
namespace {

constexpr int kMsgDeviceMissing = 8050;
constexpr int kMsgDeviceBusy = 8051;
constexpr int kMsgDevicePermission = 8052;
constexpr int kMsgNoDevice = 8053;
constexpr int kMsgDeviceOther = 8054;

// The text with each "%n" replaced by argument n (1-based).
std::string Fill(std::string text, std::initializer_list<std::string> arguments) {
    int n = 1;
    for (const std::string& argument : arguments) {
        const std::string mark = "%" + std::to_string(n++);
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + argument.size()))
            text.replace(at, mark.size(), argument);
    }
    return text;
}

}  // namespace

std::string DescribePortFailure(const AppState& state, const SerialError& error) {
    const std::string& device = error.device();
    switch (error.fault()) {
    case PortFault::NoDevice: return LoadMessage(state, kMsgNoDevice);
    case PortFault::Missing: return Fill(LoadMessage(state, kMsgDeviceMissing), {device});
    case PortFault::Busy: return Fill(LoadMessage(state, kMsgDeviceBusy), {device});
    case PortFault::PermissionDenied: return Fill(LoadMessage(state, kMsgDevicePermission), {device});
    case PortFault::Other: break;
    }
    if (device.empty()) return error.what();
    return Fill(LoadMessage(state, kMsgDeviceOther), {device, error.what()});
}

void ShowPortFailure(LinkSession& session, int number, const SerialError& error) {
    MessageRequest request;
    request.text = LoadMessage(session.state, number) + "\n\n" + DescribePortFailure(session.state, error);
    session.boxes.Show(request);
}

}  // namespace nvc
