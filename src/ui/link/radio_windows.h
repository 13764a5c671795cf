#pragma once
// Connects the port form and the windows that talk to the radio to the main frame's
// commands: port form (200), Read (207), Write (208), Batch write (32780), Fleet write
// (33020) and the link test of the debug menu (32776).
namespace nvc::ui {

class CMainFrame;

void InstallRadioWindows(CMainFrame& frame);

}  // namespace nvc::ui
