// Scripted Excel and PowerPoint: instances that record every call in one log and fail as told.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/core/Err.h"
#include "platform/office/Excel.h"
#include "platform/office/PowerPoint.h"
#include "platform/office/WordErrors.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {

// What the instances do, shared by all of them. Instances are numbered from 1 as they are made; a
// log entry reads "<instance>:<call>".
struct OfficeScript {
    std::string version = "14.0";
    int sheets = 3;
    std::optional<Err> openError;
    // Raised by the next exports, in order; an export without one writes its file.
    std::deque<Err> exportErrors;
    // Instances that stopped answering: every call raises the disconnection error.
    std::set<int> dead;

    int created = 0;
    std::vector<std::string> log;
    std::vector<excel::FixedFormatExport> excelExports;
    std::vector<powerpoint::FixedFormatExport> powerPointExports;

    void Call(int instance, const std::string& what) {
        if (dead.count(instance)) throw word::Disconnected("instance " + std::to_string(instance));
        log.push_back(std::to_string(instance) + ":" + what);
    }
    void Export(const std::string& path) {
        if (!exportErrors.empty()) {
            Err error = exportErrors.front();
            exportErrors.pop_front();
            throw error;
        }
        WriteAll(path, "%PDF-1.4 scripted");
    }
};

class ScriptedExcelPageSetup final : public excel::PageSetup {
public:
    ScriptedExcelPageSetup(OfficeScript& script, int instance, int sheet)
        : script_(script), instance_(instance), sheet_(sheet) {}
    void SetPaperSize(int paperSize) override {
        script_.Call(instance_, "Sheet" + std::to_string(sheet_) + ".PaperSize " + std::to_string(paperSize));
    }
    void SetOrientation(int orientation) override {
        script_.Call(instance_, "Sheet" + std::to_string(sheet_) + ".Orientation " + std::to_string(orientation));
    }

private:
    OfficeScript& script_;
    int instance_, sheet_;
};

class ScriptedExcelColumns final : public excel::Range {
public:
    ScriptedExcelColumns(OfficeScript& script, int instance, int sheet)
        : script_(script), instance_(instance), sheet_(sheet) {}
    void AutoFit() override { script_.Call(instance_, "Sheet" + std::to_string(sheet_) + ".Columns.AutoFit"); }

private:
    OfficeScript& script_;
    int instance_, sheet_;
};

class ScriptedWorksheet final : public excel::Worksheet {
public:
    ScriptedWorksheet(OfficeScript& script, int instance, int sheet) : script_(script), instance_(instance), sheet_(sheet) {}
    std::shared_ptr<excel::PageSetup> PageSetup() override {
        return std::make_shared<ScriptedExcelPageSetup>(script_, instance_, sheet_);
    }
    std::shared_ptr<excel::Range> Columns() override {
        return std::make_shared<ScriptedExcelColumns>(script_, instance_, sheet_);
    }

private:
    OfficeScript& script_;
    int instance_, sheet_;
};

class ScriptedSheets final : public excel::Sheets {
public:
    ScriptedSheets(OfficeScript& script, int instance) : script_(script), instance_(instance) {}
    int Count() const override { return script_.sheets; }
    std::shared_ptr<excel::Worksheet> Item(int index) const override {
        return std::make_shared<ScriptedWorksheet>(script_, instance_, index);
    }

private:
    OfficeScript& script_;
    int instance_;
};

class ScriptedWorkbook final : public excel::Workbook {
public:
    ScriptedWorkbook(OfficeScript& script, int instance) : script_(script), instance_(instance) {}
    std::shared_ptr<excel::Sheets> Worksheets() override { return std::make_shared<ScriptedSheets>(script_, instance_); }
    void ExportAsFixedFormat(const excel::FixedFormatExport& options) override {
        script_.Call(instance_, "ExportAsFixedFormat " + options.Filename);
        script_.excelExports.push_back(options);
        script_.Export(options.Filename);
    }
    void Close(bool SaveChanges) override { script_.Call(instance_, std::string("Close ") + (SaveChanges ? "save" : "nosave")); }

private:
    OfficeScript& script_;
    int instance_;
};

class ScriptedWorkbooks final : public excel::Workbooks {
public:
    ScriptedWorkbooks(OfficeScript& script, int instance) : script_(script), instance_(instance) {}
    std::shared_ptr<excel::Workbook> Open(const std::string& FileName) override {
        script_.Call(instance_, "Workbooks.Open " + FileName);
        if (script_.openError) throw *script_.openError;
        return std::make_shared<ScriptedWorkbook>(script_, instance_);
    }

private:
    OfficeScript& script_;
    int instance_;
};

class ScriptedExcel final : public excel::Application {
public:
    ScriptedExcel(OfficeScript& script, int instance) : script_(script), instance_(instance) {}
    void SetVisible(bool visible) override { script_.Call(instance_, std::string("Visible ") + (visible ? "1" : "0")); }
    std::string Version() override {
        script_.Call(instance_, "Version");
        return script_.version;
    }
    std::shared_ptr<excel::Workbooks> Workbooks() override {
        return std::make_shared<ScriptedWorkbooks>(script_, instance_);
    }
    void Quit() override {
        script_.Call(instance_, "Quit");
        script_.dead.insert(instance_);
    }

private:
    OfficeScript& script_;
    int instance_;
};

class ScriptedPresentation final : public powerpoint::Presentation {
public:
    ScriptedPresentation(OfficeScript& script, int instance) : script_(script), instance_(instance) {}
    void ExportAsFixedFormat(const powerpoint::FixedFormatExport& options) override {
        script_.Call(instance_, "ExportAsFixedFormat " + options.Path);
        script_.powerPointExports.push_back(options);
        script_.Export(options.Path);
    }
    void Close() override { script_.Call(instance_, "Close"); }

private:
    OfficeScript& script_;
    int instance_;
};

class ScriptedPresentations final : public powerpoint::Presentations {
public:
    ScriptedPresentations(OfficeScript& script, int instance) : script_(script), instance_(instance) {}
    std::shared_ptr<powerpoint::Presentation> Open(const std::string& FileName, int WithWindow) override {
        script_.Call(instance_, "Presentations.Open " + FileName + " WithWindow " + std::to_string(WithWindow));
        if (script_.openError) throw *script_.openError;
        return std::make_shared<ScriptedPresentation>(script_, instance_);
    }

private:
    OfficeScript& script_;
    int instance_;
};

class ScriptedPowerPoint final : public powerpoint::Application {
public:
    ScriptedPowerPoint(OfficeScript& script, int instance) : script_(script), instance_(instance) {}
    void SetVisible(bool visible) override { script_.Call(instance_, std::string("Visible ") + (visible ? "1" : "0")); }
    std::string Version() override {
        script_.Call(instance_, "Version");
        return script_.version;
    }
    std::shared_ptr<powerpoint::Presentations> Presentations() override {
        return std::make_shared<ScriptedPresentations>(script_, instance_);
    }
    void Quit() override {
        script_.Call(instance_, "Quit");
        script_.dead.insert(instance_);
    }

private:
    OfficeScript& script_;
    int instance_;
};

// Registers the scripted application under `progId`; each creation makes a new instance.
template <class App>
void RegisterScripted(com::Activation& activation, const std::string& progId, OfficeScript& script) {
    activation.Register(progId, [&script]() -> com::ObjectPtr { return std::make_shared<App>(script, ++script.created); });
}

}  // namespace pw::test
