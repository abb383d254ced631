// The host's side of the ribbon on Linux: the ribbon object an add-in may invalidate, and the control a
// callback is called for.
#pragma once

#include <functional>
#include <string>

#include "platform/ribbon/Ribbon.h"

namespace pw::ribbon {

class SimRibbonControl final : public IRibbonControl {
public:
    explicit SimRibbonControl(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }

private:
    std::string id_;
};

// Counts its invalidations and tells the host, which then forgets what the callbacks said.
class SimRibbonUI final : public IRibbonUI {
public:
    explicit SimRibbonUI(std::function<void()> onInvalidate = {}) : onInvalidate_(std::move(onInvalidate)) {}
    void Invalidate() override;
    int Invalidations() const { return invalidations_; }

private:
    std::function<void()> onInvalidate_;
    int invalidations_ = 0;
};

}  // namespace pw::ribbon
