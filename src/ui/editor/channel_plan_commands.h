#pragma once
// Connects the channel plan commands to the main frame (Import channels, Export channels,
// Print channel list, Export as PDF, Compare with radio) and the editing keys of the
// channel table; run once the main form exists.
namespace nvc::ui {

class CMainFrame;

void InstallChannelPlanCommands(CMainFrame& frame);

}  // namespace nvc::ui
