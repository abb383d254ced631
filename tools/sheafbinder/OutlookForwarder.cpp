#include "tools/sheafbinder/OutlookForwarder.h"

#include <memory>
#include <utility>

#include "platform/core/Err.h"
#include "platform/outlook/Outlook.h"

namespace pw::sheafbinder {

OutlookForwarder::OutlookForwarder(outlook::SimOutlookOptions options, forms::FormsRuntime& forms,
                                   com::Activation& activation)
    : options_(std::move(options)), forms_(forms), activation_(activation) {}

void OutlookForwarder::Forward(const std::vector<std::filesystem::path>& attachments) {
    if (!outlook_) outlook_ = outlook::MakeSimOutlook(options_, forms_, activation_);
    auto application = outlook_->Application();
    if (!application) throw ObjectNotSet("Outlook.Application");
    auto mail = std::dynamic_pointer_cast<outlook::MailItem>(application->CreateItem(outlook::olMailItem));
    if (!mail) throw Err(errnum::TypeMismatch, "Type mismatch", "Outlook.Application");
    auto files = mail->Attachments();
    if (!files) throw ObjectNotSet("Attachments");
    for (const std::filesystem::path& file : attachments) files->Add(file.string());
    mail->Display(false);
}

}  // namespace pw::sheafbinder
