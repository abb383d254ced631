#include "platform/outlook/sim/SimAttachments.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/outlook/sim/HeaderText.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimItemCore.h"

namespace pw::outlook::sim {

namespace {
constexpr std::int32_t kFileNotFound = -2147024894;  // HRESULT of ERROR_FILE_NOT_FOUND

Err CannotFind(const std::string& path) {
    return Err(kFileNotFound, "Cannot find this file. Verify the path and file name are correct. (" + path + ")",
               kOutlookSource);
}
}  // namespace

int SimAttachments::Count() const { return static_cast<int>(item_->Core().Content().attachments.size()); }

void SimAttachments::Add(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw CannotFind(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CannotFind(path);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw OperationFailed("Cannot read " + path + ".");
    AttachmentContent attachment;
    // A name is text in a mail, but a file's name may hold any byte: one that is not UTF-8 is read as
    // the text it was meant to be (as a header's raw bytes are), not carried into the mail as bytes
    // no charset reads.
    attachment.fileName = TextFromBytes(std::filesystem::path(path).filename().string(), {});
    attachment.bytes = std::move(bytes);
    item_->Core().Content().attachments.push_back(std::move(attachment));
}

}  // namespace pw::outlook::sim
