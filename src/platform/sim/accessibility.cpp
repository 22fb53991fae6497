#include "platform/sim/accessibility.h"

namespace guide::platform::sim {

class SimAccessibleWindow final : public IAccessibleWindow {
  public:
    SimAccessibleWindow(SimAccessibility& owner, WindowHandle window, IAccessibleContent& content)
        : owner_(owner), window_(window), answer_(owner.nextAnswer_++) {
        owner_.objects_[answer_] = &content;
    }
    ~SimAccessibleWindow() override { owner_.objects_.erase(answer_); }
    SimAccessibleWindow(const SimAccessibleWindow&) = delete;
    SimAccessibleWindow& operator=(const SimAccessibleWindow&) = delete;

    bool answer(Message& message) override {
        if (message.msg != msg::kGetObject ||
            static_cast<std::int32_t>(message.lParam) != objid::kClient) {
            return false;
        }
        owner_.desktop_.calls.record("accessibility.answer", {std::int64_t(message.window)});
        message.result = answer_;
        return true;
    }

    void notify(AccessibleChange change) override {
        owner_.desktop_.calls.record("accessibility.notify",
                                     {std::int64_t(window_), std::int64_t(change)});
        owner_.notices_.push_back({window_, change});
    }

  private:
    SimAccessibility& owner_;
    WindowHandle window_;
    std::intptr_t answer_;
};

std::unique_ptr<IAccessibleWindow> SimAccessibility::expose(WindowHandle window,
                                                            IAccessibleContent& content) {
    desktop_.calls.record("accessibility.expose", {std::int64_t(window)});
    return std::make_unique<SimAccessibleWindow>(*this, window, content);
}

IAccessibleContent* SimAccessibility::objectOf(std::intptr_t answer) const {
    const auto found = objects_.find(answer);
    return found == objects_.end() ? nullptr : found->second;
}

}  // namespace guide::platform::sim
