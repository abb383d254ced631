// The namespaces of Office's published customUI schemas: 2006/01 (inspector ribbons) and 2009/07.
#pragma once

namespace pw {

inline constexpr const char* kCustomUI2006 = "http://schemas.microsoft.com/office/2006/01/customui";
inline constexpr const char* kCustomUI2009 = "http://schemas.microsoft.com/office/2009/07/customui";

// The one action callback of every button, and the callback names the documents write.
inline constexpr const char* kActionCallback = "SubExecuteAction";
inline constexpr const char* kContentCallback = "GetContentXML";
inline constexpr const char* kLoadCallback = "OnLoad";
inline constexpr const char* kSingleVisibleCallback = "GetSingleItemVisibity";
inline constexpr const char* kMultipleVisibleCallback = "GetMultipleItemsVisibity";

}  // namespace pw
