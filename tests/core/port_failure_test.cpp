// The text shown when a port cannot be opened: the window's message, then the device and
// the reason, each reason from the catalogue.
#include <gtest/gtest.h>

#include "core/link/port_failure.h"
#include "link_test_support.h"

namespace nvc {
namespace {

TEST(PortFailureTest, EachReasonNamesTheDevice) {
    testing::ProgramDirFixture dir("port-failure");
    AppState state;
    state.ProgramDir = dir.path();
    const struct {
        SerialError error;
        const char* text;
    } cases[] = {
        {SerialError(PortFault::Missing, "/dev/ttyUSB0", "No such file"), "Device /dev/ttyUSB0 is missing."},
        {SerialError(PortFault::Busy, "/dev/ttyUSB0", "locked"), "Device /dev/ttyUSB0 is busy."},
        {SerialError(PortFault::PermissionDenied, "/dev/ttyUSB1", "EACCES"),
         "Device /dev/ttyUSB1: permission denied, join dialout."},
        {SerialError(PortFault::NoDevice, "", "none"), "No device chosen."},
        {SerialError(PortFault::Other, "/dev/ttyS3", "Input/output error"), "Device /dev/ttyS3: Input/output error"},
        {SerialError("cannot open ''"), "cannot open ''"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribePortFailure(state, c.error), c.text);
}

}  // namespace
}  // namespace nvc
