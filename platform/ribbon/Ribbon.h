// Stands in for Office's ribbon extensibility: the customUI an add-in gives by ribbon id, the ribbon
// object it may invalidate, and the control a callback is called for.
#pragma once

#include <string>

#include "platform/com/HResult.h"
#include "platform/com/Object.h"

namespace pw::ribbon {

// Implemented by the add-in; the host asks it once per kind of window (IRibbonExtensibility).
class IRibbonExtensibility {
public:
    virtual ~IRibbonExtensibility() = default;
    // The customUI XML for the ribbon id, or the empty text. Never throws.
    virtual com::HRESULT GetCustomUI(const std::string& RibbonID, std::string* xml) noexcept = 0;
};

// Implemented by the host and handed to the document's onLoad callback.
class IRibbonUI : public com::Object {
public:
    // Drops what the host knows of every custom control's state: the callbacks are asked again.
    virtual void Invalidate() = 0;
};

// The control a callback is called for.
class IRibbonControl : public com::Object {
public:
    virtual std::string Id() const = 0;
};

}  // namespace pw::ribbon
