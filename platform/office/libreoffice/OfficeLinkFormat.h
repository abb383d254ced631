// Word's LinkFormat of one linked picture.
#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>

#include "platform/office/Word.h"

namespace pw::office {

class OfficeSession;

class OfficeLinkFormat final : public word::LinkFormat {
public:
    OfficeLinkFormat(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::beans::XPropertySet> picture)
        : session_(std::move(session)), picture_(std::move(picture)) {}

    void SetSavePictureWithDocument(bool save) override;
    void BreakLink() override;

private:
    std::shared_ptr<OfficeSession> session_;
    css::uno::Reference<css::beans::XPropertySet> picture_;
};

}  // namespace pw::office
