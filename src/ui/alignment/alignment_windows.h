#pragma once
// Wires the test and alignment windows into the main frame's commands.

namespace nvc::ui {

class CMainFrame;

void InstallAlignmentWindows(CMainFrame& frame);

}  // namespace nvc::ui
