// modScriptingDic: the text-compare dictionary every list is built on, and its sort.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Err.h"
#include "platform/core/Procedure.h"
#include "platform/scripting/Dictionary.h"
#include "shared/ErrorReporter.h"
#include "shared/SharedObjects.h"

namespace pw::Scripting {

template <class T>
using DictionaryPtr = std::shared_ptr<scripting::Dictionary<T>>;

inline constexpr std::int16_t kSortByKey = 1;
inline constexpr std::int16_t kSortByItem = 2;

// A new, empty dictionary whose keys match without regard to letter case; nothing (reported) when
// none can be made.
template <class T>
DictionaryPtr<T> Initialize(SharedObjects& so) {
    Procedure proc("Scripting.Initialize");
    try {
        proc.at(10);
        auto dic = std::make_shared<scripting::Dictionary<T>>();
        proc.at(50);
        dic->SetCompareMode(scripting::TextCompare);
        return dic;
    } catch (...) {
        ReportError(so, CaughtErr(), proc);
        return nullptr;
    }
}

namespace detail {
// Letter case does not count, as in the platform's text comparison.
inline int TextCompare(const std::string& a, const std::string& b) {
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : int(c); };
    const auto n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int d = fold(a[i]) - fold(b[i]);
        if (d != 0) return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
}  // namespace detail

// The pairs in a new dictionary ordered by key (column 1) or by text item (column 2); the source is
// left empty. A dictionary of fewer than two pairs comes back as the very same object. On failure the
// result is nothing (reported), and the source is empty when the failure came after it was emptied.
template <class T>
DictionaryPtr<T> Sort(SharedObjects& so, const DictionaryPtr<T>& source, std::int16_t column) {
    Procedure proc("Scripting.Sort");
    try {
        proc.at(10);
        if (!source) throw ObjectNotSet("Scripting.Sort");
        if (source->Count() < 2) return source;

        proc.at(20);
        auto result = Initialize<T>(so);

        proc.at(30);
        std::vector<std::pair<std::string, T>> rows;
        for (std::size_t i = 0; i < source->Keys().size(); ++i) rows.emplace_back(source->Keys()[i], source->Items()[i]);

        proc.at(40);
        auto cell = [column](const std::pair<std::string, T>& row) -> const std::string& {
            if constexpr (std::is_convertible_v<const T&, const std::string&>) {
                if (column == kSortByItem) return row.second;
            }
            if (column != kSortByKey) throw Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument");
            return row.first;
        };
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            for (std::size_t j = i; j < rows.size(); ++j) {
                if (detail::TextCompare(cell(rows[i]), cell(rows[j])) > 0) std::swap(rows[i], rows[j]);
            }
        }

        proc.at(50);
        source->RemoveAll();

        proc.at(60);
        if (!result) throw ObjectNotSet("Scripting.Sort");
        for (auto& [key, item] : rows) result->Add(key, std::move(item));
        return result;
    } catch (...) {
        ReportError(so, CaughtErr(), proc);
        return nullptr;
    }
}

}  // namespace pw::Scripting
