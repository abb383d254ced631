// A safe item object of the simulated library: reads the sender and attachments of a simulated item.
#pragma once

#include <memory>

#include "platform/forms/FormsRuntime.h"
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

// One MAPI address of the simulated library. Without a type of its own, an address holding "@" is
// an Internet address ("SMTP"), any other an Exchange user's ("EX").
class SimAddressEntry final : public AddressEntry {
public:
    SimAddressEntry(std::string name, std::string address, std::string type = {}, std::string smtpAddress = {})
        : name_(std::move(name)), address_(std::move(address)), type_(std::move(type)), smtp_(std::move(smtpAddress)) {}

    std::string Name() const override { return name_; }
    std::string Type() const override;
    std::string Address() const override { return address_; }
    std::string SmtpAddress() const override;

private:
    std::string name_, address_, type_, smtp_;
};

// The utilities object: its address book is a dialog the forms runtime's responder answers.
class SimMAPIUtils final : public MAPIUtils {
public:
    explicit SimMAPIUtils(forms::FormsRuntime* forms = nullptr) : forms_(forms) {}

    void Cleanup() override { cleanedUp_ = true; }
    bool CleanedUp() const { return cleanedUp_; }
    std::vector<std::shared_ptr<AddressEntry>> AddressBook(const forms::AddressBookRequest& request) override;

private:
    forms::FormsRuntime* forms_;
    bool cleanedUp_ = false;
};

}  // namespace pw::safemapi::sim
