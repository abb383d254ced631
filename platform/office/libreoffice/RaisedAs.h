// The office machinery raises with Word's name; Excel's and PowerPoint's objects raise as themselves.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Err.h"

namespace pw::office {

inline constexpr std::string_view kExcelSource = "Microsoft Excel";
inline constexpr std::string_view kPowerPointSource = "Microsoft PowerPoint";

template <class F>
auto RaisedAs(std::string_view source, F&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const Err& e) {
        throw Err(e.number(), e.description(), std::string(source));
    }
}

}  // namespace pw::office
