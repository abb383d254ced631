// Writes an open document in one of Word's save formats, by the route the format table gives.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <string>

#include "platform/office/SaveFormats.h"

namespace pw::office {

class OfficeSession;

// Everything is written in a folder of the session first and moved to `fileName` only when complete,
// so a failed save leaves nothing under the caller's name; a file there that is read-only is not
// replaced, as Word does not save over one. A save that fails on a disk without room says so
// (error 61) rather than that the command failed. A document read from a page has its tables
// and pictures fitted to its pages first (`fitToPages`), as Word's import of a page does.
void ExportDocument(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& document,
                    const word::SaveFormat& format, const std::string& fileName, bool fitToPages = false);

}  // namespace pw::office
