#include "platform/office/libreoffice/OfficeDocument.h"

#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "platform/core/IgnoreErr.h"
#include "platform/office/SaveFormats.h"
#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/DocumentExport.h"
#include "platform/office/libreoffice/EndParagraph.h"
#include "platform/office/libreoffice/GraphicObjects.h"
#include "platform/office/libreoffice/OfficeField.h"
#include "platform/office/libreoffice/OfficePageSetup.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/OfficeShape.h"
#include "platform/office/libreoffice/SnapshotCollection.h"

namespace pw::office {

OfficeDocument::OfficeDocument(std::shared_ptr<OfficeSession> session,
                               css::uno::Reference<css::lang::XComponent> component, bool page)
    : session_(std::move(session)),
      component_(std::move(component)),
      page_(page),
      parts_(std::make_shared<DocumentParts>(component_)) {}

OfficeDocument::~OfficeDocument() {
    if (component_.is()) IgnoreErr("close a document left open", [&] { Close(word::wdDoNotSaveChanges); });
}

const css::uno::Reference<css::lang::XComponent>& OfficeDocument::Open() const {
    if (!component_.is()) throw word::Disconnected("the document is closed");
    return component_;
}

std::shared_ptr<word::PageSetup> OfficeDocument::PageSetup() {
    Open();
    return std::make_shared<OfficePageSetup>(session_, parts_);
}

std::shared_ptr<word::Fields> OfficeDocument::Fields() {
    std::vector<std::shared_ptr<word::Field>> fields;
    session_->Call("Fields", [&] {
        Open();
        for (const PictureObject& picture : parts_->Pictures())
            if (IsInLine(picture) && IsLinked(picture)) fields.push_back(std::make_shared<OfficeField>(session_, picture));
    });
    return std::make_shared<SnapshotCollection<word::Fields, word::Field>>(std::move(fields));
}

std::shared_ptr<word::Shapes> OfficeDocument::Shapes() {
    std::vector<std::shared_ptr<word::Shape>> shapes;
    session_->Call("Shapes", [&] {
        Open();
        for (const PictureObject& picture : parts_->Pictures())
            if (!IsInLine(picture)) shapes.push_back(std::make_shared<OfficeShape>(session_, picture));
    });
    return std::make_shared<SnapshotCollection<word::Shapes, word::Shape>>(std::move(shapes));
}

void OfficeDocument::DropOutsidePictures(const PictureScope& scope) {
    Open();
    session_->Call("Documents.Open", [&] { parts_->DropOutsidePictures(scope); });
}

void OfficeDocument::HideParagraphAfterLastTable() {
    Open();
    session_->Call("Documents.Open", [&] { office::HideParagraphAfterLastTable(component_); });
}

void OfficeDocument::UndoClear() {
    session_->Call("UndoClear", [&] {
        // Asked for once: every embedded picture clears it.
        if (!undoManager_.is())
            undoManager_ = css::uno::Reference<css::document::XUndoManagerSupplier>(Open(), css::uno::UNO_QUERY_THROW)
                               ->getUndoManager();
        undoManager_->clear();
    });
}

void OfficeDocument::SaveAs(const std::string& FileName, int FileFormat) {
    const word::SaveFormat& format = word::SaveFormatOf(FileFormat);
    ExportDocument(*session_, Open(), format, FileName, page_ ? parts_.get() : nullptr);
}

void OfficeDocument::Close(int SaveChanges) {
    if (SaveChanges != word::wdDoNotSaveChanges) throw word::CommandFailed("Close saves no documents");
    css::uno::Reference<css::lang::XComponent> component = Open();
    component_.clear();
    undoManager_.clear();
    session_->Call("Close", [&] {
        css::uno::Reference<css::util::XCloseable>(component, css::uno::UNO_QUERY_THROW)->close(true);
    });
}

}  // namespace pw::office
