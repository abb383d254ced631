// The bed of the merge tests: the add-in's bed with a private temporary folder whose path holds
// spaces and an output folder of its own; a test puts its items and starts Outlook.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/export/ExportBed.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedFileSystemObject.h"

namespace pw::test {

class MergeBed : public ExportBed {
protected:
    MergeBed() {
        // The temporary folder is private, as the file-system object insists.
        std::filesystem::create_directories(Tmp());
        std::filesystem::permissions(Tmp(), std::filesystem::perms::owner_all);
        std::filesystem::create_directories(Out());
        fso = std::make_shared<ScriptedFileSystemObject>(Tmp().string());
    }

    std::filesystem::path Tmp() const { return temp.path() / "my temp"; }
    std::filesystem::path Tmp(const std::string& name) const { return Tmp() / name; }
    std::filesystem::path Out() const { return temp.path() / "Out"; }
    std::filesystem::path Out(const std::string& name) const { return Out() / name; }

    std::shared_ptr<outlook::Selection> Selection(std::vector<std::shared_ptr<outlook::Item>> items) {
        sim->Select(std::move(items));
        return so.objOutlookApp->ActiveExplorer()->Selection();
    }

    // Nothing started, and neither a job nor an item page left in the temporary folder.
    void ExpectNothingStarted() const {
        EXPECT_TRUE(Started().empty());
        EXPECT_TRUE(FilesIn(Tmp()).empty());
    }
};

}  // namespace pw::test
