// Stands in for the MAPI safe-object library: item wrappers that read what Outlook guards with
// security prompts (the sender, the MAPI properties of attachments). Members throw pw::Err where the
// library would raise. Collections count from 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/com/Object.h"
#include "platform/forms/Dialogs.h"
#include "platform/outlook/Outlook.h"

namespace pw::safemapi {

// MAPI property tags the system reads: type in the low word, property id in the high word.
// String; carried by an attachment the item's body shows by it (an inline picture), so that a
// content id the body does not use makes no attachment inline.
inline constexpr std::int32_t PR_ATTACH_CONTENT_ID = 0x3712001E;
inline constexpr std::int32_t PR_ATTACHMENT_HIDDEN = 0x7FFE000B;  // boolean

// A MAPI property's value; empty when the object does not carry the property.
using FieldValue = std::variant<std::monostate, bool, std::int32_t, std::string>;

class AddressEntry : public com::Object {
public:
    virtual std::string Name() const = 0;
    // "EX" for an Exchange user, "SMTP" for an Internet address.
    virtual std::string Type() const = 0;
    // As the address book holds it: an SMTP address, or an address of another type.
    virtual std::string Address() const = 0;
    // Empty when the entry has no SMTP address.
    virtual std::string SmtpAddress() const = 0;
};

class Attachment : public com::Object {
public:
    // The attachment's file name as the item carries it: outside input, not a safe path.
    virtual std::string FileName() const = 0;
    virtual FieldValue Fields(std::int32_t propTag) const = 0;
    // Writes the attachment's content to the file, replacing one there.
    virtual void SaveAsFile(const std::string& path) const = 0;
};

class Attachments : public com::Object {
public:
    virtual int Count() const = 0;
    virtual std::shared_ptr<safemapi::Attachment> Item(int index) const = 0;
};

// A safe item object ("QLXLib.QLXMailItem" and its siblings): set Item, then read through it.
class SafeItem : public com::Object {
public:
    virtual void SetItem(const std::shared_ptr<outlook::Item>& item) = 0;
    virtual std::shared_ptr<outlook::Item> Item() const = 0;
    // Nothing when the item has no sender.
    virtual std::shared_ptr<safemapi::AddressEntry> Sender() const = 0;
    virtual std::shared_ptr<safemapi::Attachments> Attachments() const = 0;
};

// The library's utilities object ("QLXLib.QLXMAPIUtils").
class MAPIUtils : public com::Object {
public:
    // Lets go of the library's MAPI session before the object is released.
    virtual void Cleanup() = 0;
    // The address book dialog, with no recipients preset: the address entries of the recipients
    // picked, in order; none when the user cancelled.
    virtual std::vector<std::shared_ptr<AddressEntry>> AddressBook(const forms::AddressBookRequest& request) = 0;
};

}  // namespace pw::safemapi
