#pragma once
// Connects the channel plan commands to the main frame: Import channels, Export channels,
// Print channel list, Export as PDF and Compare with radio.
namespace nvc::ui {

class CMainFrame;

void InstallChannelPlanCommands(CMainFrame& frame);

}  // namespace nvc::ui
