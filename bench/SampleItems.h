// The benchmark's items: a sample mail copied as Outlook leaves item pages in the temporary folder.
#pragma once

#include <filesystem>
#include <vector>

namespace pw::bench {

// A page of samples/ ("<stem>.htm") with its picture folder "<stem>_files".
struct SampleMail {
    const char* stem;
    const char* description;
};

inline constexpr SampleMail kSampleMail{"mail", "samples/mail.htm, one picture"};
inline constexpr SampleMail kOutlookMail{"outlook", "samples/outlook.htm, 140 lines in windows-1252, one picture"};

// "item<i>.htm" for i = 1..count in `folder`, each with its own "item<i>_files" picture folder.
std::vector<std::filesystem::path> PlaceItems(const std::filesystem::path& folder, int count,
                                              const SampleMail& sample = kSampleMail);

}  // namespace pw::bench
