// Word's Shape: a picture floating beside the text.
#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>

#include "platform/office/Word.h"

namespace pw::office {

class OfficeSession;

class OfficeShape final : public word::Shape {
public:
    OfficeShape(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::beans::XPropertySet> picture)
        : session_(std::move(session)), picture_(std::move(picture)) {}

    std::shared_ptr<word::LinkFormat> LinkFormat() override;

private:
    std::shared_ptr<OfficeSession> session_;
    css::uno::Reference<css::beans::XPropertySet> picture_;
};

}  // namespace pw::office
