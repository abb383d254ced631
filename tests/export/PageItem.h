// An item that saves itself as HTML the way Outlook writes a page the test spells out: the page with
// "{files}" standing for its picture folder's name, and the pictures written into that folder. Or an
// item that Outlook refuses to save.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Err.h"
#include "platform/outlook/Outlook.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {

class PageItem final : public outlook::Item {
public:
    // Pictures by file name; the page refers to them as "{files}/<name>", escaped as Outlook escapes.
    PageItem(std::string subject, std::string page, std::map<std::string, std::string> pictures = {})
        : subject_(std::move(subject)), page_(std::move(page)), pictures_(std::move(pictures)) {}

    // An item whose every save as HTML fails.
    static std::shared_ptr<PageItem> Refusing(std::string subject) {
        auto item = std::make_shared<PageItem>(std::move(subject), "");
        item->refuse_ = true;
        return item;
    }

    std::string MessageClass() const override { return "IPM.Note"; }
    std::string Subject() const override { return subject_; }
    std::shared_ptr<outlook::Folder> Parent() const override { return nullptr; }
    std::shared_ptr<outlook::Attachments> Attachments() override { return std::make_shared<NoAttachments>(); }
    std::chrono::sys_seconds ReceivedTime() const override { return outlook::kNoDate; }

    void SaveAs(const std::string& path, int type) override {
        if (refuse_ || type != outlook::olHTML) throw Err(errnum::Unknown, "The operation failed.", "Outlook");
        const std::filesystem::path file(path);
        const std::string folder = file.stem().string() + "_files";
        if (!pictures_.empty()) std::filesystem::create_directory(file.parent_path() / folder);
        for (const auto& [name, bytes] : pictures_) WriteAll(file.parent_path() / folder / name, bytes);
        std::string page = page_;
        for (auto at = page.find("{files}"); at != std::string::npos; at = page.find("{files}", at))
            page.replace(at, 7, folder);
        WriteAll(file, page);
    }

private:
    class NoAttachments final : public outlook::Attachments {
    public:
        int Count() const override { return 0; }
        void Add(const std::string&) override { throw Err(errnum::Unknown, "Not a new item.", "Outlook"); }
    };

    std::string subject_, page_;
    std::map<std::string, std::string> pictures_;
    bool refuse_ = false;
};

}  // namespace pw::test
