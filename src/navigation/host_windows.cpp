#include "navigation/host_windows.h"

#include "navigation/guide/guide_file_names.h"

namespace guide::navigation {
namespace {

TControlNode nodeOf(const platform::IHostControl& control, platform::Point screenOrigin) {
    TControlNode node{control.name(),
                      control.className(),
                      screenOrigin.x,
                      screenOrigin.y,
                      control.width(),
                      control.height(),
                      {}};
    if (control.nativeWindow() == platform::kNoWindow) {
        return node;
    }
    for (const platform::IHostControl* child : control.children()) {
        const platform::Point at = control.clientToScreen({child->left(), child->top()});
        node.Children.push_back(nodeOf(*child, at));
    }
    return node;
}

}  // namespace

std::vector<TControlNode> hostWindowTree(const platform::IHostScreen& screen) {
    std::vector<TControlNode> forms;
    for (const platform::IHostForm* form : screen.forms()) {
        forms.push_back(nodeOf(*form, {form->left(), form->top()}));
    }
    return forms;
}

std::string hostWindowsFile(const std::string& guideFile, const std::string& appDir) {
    const std::string folder = guideFile.empty() ? appDir + "Guide\\" : folderOf(guideFile);
    return folder + "HostWindows.xml";
}

}  // namespace guide::navigation
