// Word's Document over one text document open in the office.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>
#include <vector>

#include "platform/office/Word.h"
#include "platform/office/libreoffice/OfficeSteps.h"

namespace pw::office {

class OfficeSession;

class OfficeDocument final : public word::Document {
public:
    // `page`: read from HTML, whose wide tables and pictures are narrowed to the page on saving.
    // `pictures`: as the office described them at the opening.
    OfficeDocument(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::lang::XComponent> component,
                   bool page = false, std::vector<std::shared_ptr<OpenPicture>> pictures = {});
    // Closes the document if Close did not.
    ~OfficeDocument() override;

    std::shared_ptr<word::PageSetup> PageSetup() override;
    std::shared_ptr<word::Fields> Fields() override;
    std::shared_ptr<word::Shapes> Shapes() override;
    void UndoClear() override;
    void SaveAs(const std::string& FileName, int FileFormat) override;
    void Close(int SaveChanges) override;

private:
    // The document while it is open; raises the disconnection error once it is closed.
    const css::uno::Reference<css::lang::XComponent>& Open() const;

    std::shared_ptr<OfficeSession> session_;
    css::uno::Reference<css::lang::XComponent> component_;
    bool page_;
    std::vector<std::shared_ptr<OpenPicture>> pictures_;
};

}  // namespace pw::office
