// The office's own command line, `soffice --headless --convert-to pdf`, as the benchmark runs it:
// without a shell, in folders of its own, on a profile a user of the office may have.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pw::bench {

// A soffice converting items to PDF in `out`, on `profile` or, when empty, on the default profile in
// a home of its own; its temporary folder and home lie beside `out`.
class SofficeRun {
public:
    SofficeRun(const std::filesystem::path& work, const std::string& name);

    // The arguments that convert `items` in one call; `filter` names the import filter, if any.
    std::vector<std::string> Arguments(const std::vector<std::filesystem::path>& items,
                                       const std::filesystem::path& profile = {}, const std::string& filter = {}) const;
    std::vector<std::string> Environment() const;
    // The PDF an item becomes.
    std::filesystem::path PdfOf(const std::filesystem::path& item) const;

    // One item converted, in milliseconds from start to end; throws when no PDF was written, whatever
    // the exit code says.
    double Convert(const std::filesystem::path& item, const std::filesystem::path& profile = {}) const;

private:
    std::filesystem::path out_, temp_, home_;
};

// Makes `profile` as an office started once by a user leaves it: a first start done by an uncounted
// run on `item`, and the version it was done for recorded, which a start without a screen never records.
void MakeReadyProfile(const std::filesystem::path& profile, const std::filesystem::path& item,
                      const std::filesystem::path& work);

}  // namespace pw::bench
