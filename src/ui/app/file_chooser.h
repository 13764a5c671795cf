#pragma once
// The one way every window asks the user for a file to open or a path to save to.
// The desktop program shows a real file dialog; tests script the chosen paths.
#include <optional>
#include <string>

namespace nvc::ui {

struct FileRequest {
    // Filter in the form "Description(*.dat)|*.dat|": pairs of description and pattern.
    std::string filter;
    // Appended when the typed name has no extension ("dat").
    std::string defaultExtension;
    // Open: the file must exist. Save: ask before replacing an existing file.
    bool mustExist = false;
    bool overwritePrompt = false;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen path, or nullopt when the user cancelled.
    virtual std::optional<std::string> ChooseOpen(const FileRequest& request) = 0;
    virtual std::optional<std::string> ChooseSave(const FileRequest& request) = 0;
};

}  // namespace nvc::ui
