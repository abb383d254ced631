#include "shared/DocumentFormats.h"

#include <algorithm>

namespace pw {

const DocumentFormat* FindDocumentFormat(int number) {
    const auto it = std::find_if(kDocumentFormats.begin(), kDocumentFormats.end(),
                                 [&](const DocumentFormat& row) { return row.number == number; });
    return it == kDocumentFormats.end() ? nullptr : &*it;
}

const DocumentFormat* DocumentFormatAt(int index) {
    if (index < 0 || index >= static_cast<int>(kDocumentFormats.size())) return nullptr;
    return &kDocumentFormats[static_cast<std::size_t>(index)];
}

}  // namespace pw
