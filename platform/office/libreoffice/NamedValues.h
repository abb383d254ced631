// Lists of named values, as the office's jobs take and give them: built name by name, read by name.
#pragma once

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>

#include <string>
#include <string_view>
#include <vector>

#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

// Keeps the values in insertion order in a vector; every lookup scans them from the first.
class NamedValues {
public:
    NamedValues() = default;
    explicit NamedValues(const css::uno::Sequence<css::beans::NamedValue>& values)
        : values_(values.begin(), values.end()) {}

    // Names are not merged. After Add("A", 1).Add("A", 2) both entries stay, and Get<int>("A")
    // returns 1.
    NamedValues& Add(std::string_view name, const css::uno::Any& value) {
        values_.push_back(css::beans::NamedValue(lo::Ou(name), value));
        return *this;
    }

    css::uno::Sequence<css::beans::NamedValue> Sequence() const {
        // Copies every entry into a new sequence, in insertion order.
        return css::uno::Sequence<css::beans::NamedValue>(values_.data(), static_cast<sal_Int32>(values_.size()));
    }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    // Raises IllegalArgumentException when the value is missing or of another type.
    template <class T>
    T Get(std::string_view name) const {
        const css::uno::Any* value = Find(name);
        // Value-initialised, so a failed read is never returned. The >>= extraction fails when the
        // Any holds a type it cannot give as T.
        T result{};
        if (!value || !(*value >>= result))
            throw css::lang::IllegalArgumentException(lo::Ou("no value of the right type for " + std::string(name)), {}, 0);
        return result;
    }

private:
    const css::uno::Any* Find(std::string_view name) const {
        // The name is converted once and compared against each stored name as an OUString.
        const rtl::OUString wanted = lo::Ou(name);
        for (const css::beans::NamedValue& value : values_)
            if (value.Name == wanted) return &value.Value;
        return nullptr;
    }

    std::vector<css::beans::NamedValue> values_;
};

}  // namespace pw::office
