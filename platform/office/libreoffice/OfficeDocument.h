// Word's Document over one text document open in the office.
#pragma once

#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>

#include "platform/office/Word.h"
#include "platform/office/libreoffice/DocumentParts.h"

namespace pw::office {

class OfficeSession;

class OfficeDocument final : public word::Document {
public:
    // `page`: read from HTML, whose wide tables and pictures are narrowed to the page on saving.
    OfficeDocument(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::lang::XComponent> component,
                   bool page = false);
    // Closes the document if Close did not.
    ~OfficeDocument() override;

    // Part of opening a page: see DocumentParts::DropOutsidePictures.
    void DropOutsidePictures(const PictureScope& scope);
    // Part of opening a page: see office::HideParagraphAfterLastTable.
    void HideParagraphAfterLastTable();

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
    std::shared_ptr<DocumentParts> parts_;
    css::uno::Reference<css::document::XUndoManager> undoManager_;
};

}  // namespace pw::office
