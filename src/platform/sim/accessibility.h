// The simulated screen-reader side: a window of ours answers WM_GETOBJECT for its client area
// with a number that stands for its object, as LresultFromObject's answer does; a test reads the
// object behind that number as a reader would, and sees every change the windows told.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/accessibility.h"
#include "platform/sim/desktop.h"

namespace guide::platform::sim {

class SimAccessibility final : public IAccessibility {
  public:
    explicit SimAccessibility(SimDesktop& desktop) : desktop_(desktop) {}
    std::unique_ptr<IAccessibleWindow> expose(WindowHandle window,
                                              IAccessibleContent& content) override;

    // The object a window's answer stands for; null when the answer names none or the window's
    // object was dropped since.
    IAccessibleContent* objectOf(std::intptr_t answer) const;
    struct Notice {
        WindowHandle window = kNoWindow;
        AccessibleChange change = AccessibleChange::Shown;
        friend bool operator==(const Notice&, const Notice&) = default;
    };
    // Every change told, in order.
    const std::vector<Notice>& notices() const { return notices_; }

  private:
    friend class SimAccessibleWindow;
    SimDesktop& desktop_;
    std::map<std::intptr_t, IAccessibleContent*> objects_;
    std::intptr_t nextAnswer_ = 1;
    std::vector<Notice> notices_;
};

}  // namespace guide::platform::sim
