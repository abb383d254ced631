// A safe item object of the simulated library: reads the sender and attachments of a simulated item.
#pragma once

#include <memory>

#include "platform/safemapi/SafeMapi.h"

namespace pw::safemapi::sim {

class SimSafeItem final : public SafeItem {
public:
    void SetItem(const std::shared_ptr<outlook::Item>& item) override;
    std::shared_ptr<outlook::Item> Item() const override { return item_; }
    std::shared_ptr<AddressEntry> Sender() const override;
    std::shared_ptr<safemapi::Attachments> Attachments() const override;

private:
    std::shared_ptr<outlook::Item> item_;
};

// One MAPI address of the simulated library.
class SimAddressEntry final : public AddressEntry {
public:
    SimAddressEntry(std::string name, std::string address) : name_(std::move(name)), address_(std::move(address)) {}

    std::string Name() const override { return name_; }
    std::string Address() const override { return address_; }
    std::string SmtpAddress() const override;

private:
    std::string name_, address_;
};

// The utilities object: nothing to let go of in the simulation but the fact that it was cleaned up.
class SimMAPIUtils final : public MAPIUtils {
public:
    void Cleanup() override { cleanedUp_ = true; }
    bool CleanedUp() const { return cleanedUp_; }

private:
    bool cleanedUp_ = false;
};

}  // namespace pw::safemapi::sim
