#pragma once
// Connects the editor's windows to the main frame: the channel edit dialog to the main
// form (double click on the table, key C), the optional-function form to command 204 and
// the key settings form to command 205.
namespace nvc::ui {

class CMainFrame;

// Run after the main form exists.
void InstallEditorWindows(CMainFrame& frame);

}  // namespace nvc::ui
