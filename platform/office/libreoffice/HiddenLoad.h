// Opens a file in an office the way every application of this layer opens one.
#pragma once

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <string>
#include <string_view>
#include <vector>

namespace pw::office {

class OfficeSession;

// Hidden, macros never run, links never updated, plus the `extra` load properties (a filter, the
// application to open it in). Raises Word's open errors: 5174 for a missing file, 9105 for a name
// too long, 4198 for anything the office cannot open. `call` names the member for the error text.
css::uno::Reference<css::lang::XComponent> LoadHidden(OfficeSession& session, const std::string& FileName,
                                                      std::string_view call,
                                                      const std::vector<css::beans::PropertyValue>& extra);

// The bytes of a file to open, with the same errors.
std::string ReadToOpen(const std::string& FileName);

// As LoadHidden, with `content` read in place of the file's bytes; the file stays the document's
// address, from which the addresses `content` leaves relative are read.
css::uno::Reference<css::lang::XComponent> LoadHiddenContent(OfficeSession& session, const std::string& FileName,
                                                             const std::string& content, std::string_view call,
                                                             const std::vector<css::beans::PropertyValue>& extra);

// Closes a document this layer will not hand out; errors are ignored.
void CloseUnwanted(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& component,
                   std::string_view call) noexcept;

}  // namespace pw::office
