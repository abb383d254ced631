// Small conversions between our types and the office API's: strings, file URLs, property lists.
#pragma once

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/OfficeWorkFolder.h"

namespace pw::office::lo {

// The size is passed explicitly, so views that are not null-terminated convert as well. The bytes
// are read as UTF-8.
inline rtl::OUString Ou(std::string_view text) {
    return rtl::OStringToOUString(rtl::OString(text.data(), static_cast<sal_Int32>(text.size())),
                                  RTL_TEXTENCODING_UTF8);
}

// The result is built from getStr, so it stops at the first null character in the text.
inline std::string Utf8(const rtl::OUString& text) { return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr(); }

inline rtl::OUString Url(const std::filesystem::path& path) { return Ou(OfficeWorkFolder::FileUrl(path)); }

inline css::beans::PropertyValue Property(std::string_view name, const css::uno::Any& value) {
    css::beans::PropertyValue property;
    property.Name = Ou(name);
    property.Value = value;
    return property;
}

// Copies the list's elements into a new sequence; an empty list gives an empty sequence.
inline css::uno::Sequence<css::beans::PropertyValue> Properties(const std::vector<css::beans::PropertyValue>& list) {
    return css::uno::Sequence<css::beans::PropertyValue>(list.data(), static_cast<sal_Int32>(list.size()));
}

// Property names for XMultiPropertySet, which wants them in alphabetical order.
inline css::uno::Sequence<rtl::OUString> Names(std::initializer_list<std::string_view> names) {
    // The names keep the order given. Callers must pass them already sorted, as PageStyle does
    // with Height, IsLandscape, Width.
    css::uno::Sequence<rtl::OUString> sequence(static_cast<sal_Int32>(names.size()));
    sal_Int32 i = 0;
    for (std::string_view name : names) sequence.getArray()[i++] = Ou(name);
    return sequence;
}

// Values pair with Names by position, so they must be given in the same order as the names.
inline css::uno::Sequence<css::uno::Any> Values(std::initializer_list<css::uno::Any> values) {
    return css::uno::Sequence<css::uno::Any>(values.begin(), static_cast<sal_Int32>(values.size()));
}

}  // namespace pw::office::lo
