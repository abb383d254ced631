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

// The load properties of every document this layer opens, `extra` after them.
std::vector<css::beans::PropertyValue> HiddenLoadProperties(const std::vector<css::beans::PropertyValue>& extra);

// Raises LoadHidden's errors for a file that is not there to open, or is no file.
void CheckOpenable(const std::string& FileName);

// The bytes of a file to open, with the same errors.
std::string ReadToOpen(const std::string& FileName);

// The load property that keeps FileName the document's address when content is read in place of its
// bytes, so that the addresses the content leaves relative are read from its folder.
std::vector<css::beans::PropertyValue> ContentAddress(const std::string& FileName);

// Raises Word's error for a document the office could not open.
[[noreturn]] void CouldNotOpen(const std::string& FileName);

// Closes a document this layer will not hand out; errors are ignored.
void CloseUnwanted(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& component,
                   std::string_view call) noexcept;

}  // namespace pw::office
