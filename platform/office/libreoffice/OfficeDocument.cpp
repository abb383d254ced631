/*
 * Wraps a text document open in the office as Word's Document, together with the picture records
 * taken when it was opened. Fields and Shapes are built from those records, not from new office
 * calls. SaveAs exports with the format chosen by the Word constant. Close clears the component
 * and every picture's object before closing in the office. Each member first calls Open, which
 * raises disconnection after Close.
 */
#include "platform/office/libreoffice/OfficeDocument.h"

#include "platform/core/IgnoreErr.h"
#include "platform/office/SaveFormats.h"
#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/DocumentExport.h"
#include "platform/office/libreoffice/OfficeField.h"
#include "platform/office/libreoffice/OfficePageSetup.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/OfficeShape.h"
#include "platform/office/libreoffice/SnapshotCollection.h"

namespace pw::office {

OfficeDocument::OfficeDocument(std::shared_ptr<OfficeSession> session,
                               css::uno::Reference<css::lang::XComponent> component, bool page,
                               std::vector<std::shared_ptr<OpenPicture>> pictures)
    : session_(std::move(session)), component_(std::move(component)), page_(page), pictures_(std::move(pictures)) {}

OfficeDocument::~OfficeDocument() {
    // Runs only while Close has not; it closes without saving and ignores errors.
    if (component_.is()) IgnoreErr("close a document left open", [&] { Close(word::wdDoNotSaveChanges); });
}

const css::uno::Reference<css::lang::XComponent>& OfficeDocument::Open() const {
    if (!component_.is()) throw word::Disconnected("the document is closed");
    return component_;
}

std::shared_ptr<word::PageSetup> OfficeDocument::PageSetup() {
    return std::make_shared<OfficePageSetup>(session_, Open());
}

// Fields and Shapes come from the pictures as described at the opening: asking the office again would
// cost calls and tell nothing new.
std::shared_ptr<word::Fields> OfficeDocument::Fields() {
    // Called only so that a closed document raises disconnection.
    Open();
    std::vector<std::shared_ptr<word::Field>> fields;
    for (const std::shared_ptr<OpenPicture>& picture : pictures_)
        if (picture->inLine && picture->linked) fields.push_back(std::make_shared<OfficeField>(session_, picture));
    return std::make_shared<SnapshotCollection<word::Fields, word::Field>>(std::move(fields));
}

std::shared_ptr<word::Shapes> OfficeDocument::Shapes() {
    Open();
    std::vector<std::shared_ptr<word::Shape>> shapes;
    for (const std::shared_ptr<OpenPicture>& picture : pictures_)
        if (!picture->inLine) shapes.push_back(std::make_shared<OfficeShape>(session_, picture));
    return std::make_shared<SnapshotCollection<word::Shapes, word::Shape>>(std::move(shapes));
}

// The document has recorded nothing to undo since it was opened (OpenedDocument): there is nothing
// to clear, and no call to make for it.
void OfficeDocument::UndoClear() { Open(); }

void OfficeDocument::SaveAs(const std::string& FileName, int FileFormat) {
    const word::SaveFormat& format = word::SaveFormatOf(FileFormat);
    // The format is looked up before Open, and page_ is passed on to the export.
    ExportDocument(*session_, Open(), format, FileName, page_);
}

void OfficeDocument::Close(int SaveChanges) {
    // A saving close raises before anything changes, so the document stays open.
    if (SaveChanges != word::wdDoNotSaveChanges) throw word::CommandFailed("Close saves no documents");
    css::uno::Reference<css::lang::XComponent> component = Open();
    // Cleared before the remote close, so a failing close still leaves the document closed and the
    // destructor does not retry.
    component_.clear();
    // The fields and shapes share these OpenPicture records, so they also stop reaching the closed
    // document's objects.
    for (const std::shared_ptr<OpenPicture>& picture : pictures_) picture->object.clear();
    CloseInOffice(*session_, component);
}

}  // namespace pw::office
