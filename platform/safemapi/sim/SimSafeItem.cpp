/*
 * Wraps a simulated Outlook item for the safe-object library: SetItem must run first, after which
 * Sender and Attachments read the item's content through its content holder. HolderOf is the
 * shared check, raising when no item is set or the item is not a simulated one. Address entries
 * derive their type and SMTP address from the address text when none is given.
 */
#include "platform/safemapi/sim/SimSafeItem.h"

#include "platform/core/Err.h"
#include "platform/outlook/sim/SimItemCore.h"
#include "platform/safemapi/sim/SimSafeAttachments.h"

namespace pw::safemapi::sim {

namespace {
constexpr const char* kSource = "QLXLib";
constexpr std::int32_t kInvalidArgument = -2147024809;  // E_INVALIDARG

outlook::sim::ContentHolder& HolderOf(const std::shared_ptr<outlook::Item>& item) {
    if (!item) throw Err(errnum::ObjectNotSet, "Item is not set", kSource);
    auto* holder = dynamic_cast<outlook::sim::ContentHolder*>(item.get());
    if (!holder) throw Err(kInvalidArgument, "The object is not an Outlook item this library can wrap.", kSource);
    return *holder;
}
}  // namespace

void SimSafeItem::SetItem(const std::shared_ptr<outlook::Item>& item) {
    // Checked before storing, so a rejected item leaves the earlier one in place.
    HolderOf(item);
    item_ = item;
}

std::shared_ptr<AddressEntry> SimSafeItem::Sender() const {
    const auto& content = HolderOf(item_).Core().Content();
    if (content.fromName.empty() && content.fromAddress.empty()) return nullptr;
    // A sender with only an address uses it as its name; no type is passed, so Type decides by the
    // "@".
    return std::make_shared<SimAddressEntry>(content.fromName.empty() ? content.fromAddress : content.fromName,
                                             content.fromAddress);
}

std::shared_ptr<safemapi::Attachments> SimSafeItem::Attachments() const {
    return std::make_shared<SimSafeAttachments>(item_, HolderOf(item_));
}

std::string SimAddressEntry::Type() const {
    if (!type_.empty()) return type_;
    return address_.find('@') == std::string::npos ? "EX" : "SMTP";
}

std::string SimAddressEntry::SmtpAddress() const {
    if (!smtp_.empty()) return smtp_;
    return address_.find('@') == std::string::npos ? std::string() : address_;
}

std::vector<std::shared_ptr<AddressEntry>> SimMAPIUtils::AddressBook(const forms::AddressBookRequest& request) {
    std::vector<std::shared_ptr<AddressEntry>> entries;
    // Without a runtime this gives the same empty result as a cancelled dialog.
    if (!forms_) return entries;
    for (const auto& picked : forms_->responder().AddressBook(request))
        entries.push_back(std::make_shared<SimAddressEntry>(picked.name, picked.address, picked.type, picked.smtpAddress));
    return entries;
}

}  // namespace pw::safemapi::sim
