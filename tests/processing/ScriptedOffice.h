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

// What every scripted object shares: the script, the instance it belongs to, and the logged call.
template <class Interface>
class ScriptedPart : public Interface {
public:
    ScriptedPart(OfficeScript& script, int instance) : script_(script), instance_(instance) {}

protected:
    void Call(const std::string& what) const { script_.Call(instance_, what); }
    // Logs the opening of a file, which raises the scripted open error if there is one.
    void Opening(const std::string& what) const {
        Call(what);
        if (script_.openError) throw *script_.openError;
    }
    // Logs the export, keeps its options and writes the file unless an export error is queued.
    template <class Options>
    void Exporting(const Options& options, const std::string& path, std::vector<Options>& kept) const {
        Call("ExportAsFixedFormat " + path);
        kept.push_back(options);
        script_.Export(path);
    }
    template <class Made>
    std::shared_ptr<Made> Make() const {
        return std::make_shared<Made>(script_, instance_);
    }

    OfficeScript& script_;
    int instance_;
};

// The members Excel and PowerPoint share: visibility, version, and a Quit that ends the instance.
template <class Interface>
class ScriptedApplication : public ScriptedPart<Interface> {
public:
    using ScriptedPart<Interface>::ScriptedPart;
    void SetVisible(bool visible) override { this->Call(std::string("Visible ") + (visible ? "1" : "0")); }
    std::string Version() override {
        this->Call("Version");
        return this->script_.version;
    }
    void Quit() override {
        this->Call("Quit");
        this->script_.dead.insert(this->instance_);
    }
};

// A worksheet's part, which also knows the sheet's number.
template <class Interface>
class ScriptedSheetPart : public ScriptedPart<Interface> {
public:
    ScriptedSheetPart(OfficeScript& script, int instance, int sheet)
        : ScriptedPart<Interface>(script, instance), sheet_(sheet) {}

protected:
    void SheetCall(const std::string& what) const { this->Call("Sheet" + std::to_string(sheet_) + "." + what); }
    template <class Made>
    std::shared_ptr<Made> MakeForSheet() const {
        return std::make_shared<Made>(this->script_, this->instance_, sheet_);
    }

    int sheet_;
};

class ScriptedExcelPageSetup final : public ScriptedSheetPart<excel::PageSetup> {
public:
    using ScriptedSheetPart::ScriptedSheetPart;
    void SetPaperSize(int paperSize) override { SheetCall("PaperSize " + std::to_string(paperSize)); }
    void SetOrientation(int orientation) override { SheetCall("Orientation " + std::to_string(orientation)); }
};

class ScriptedExcelColumns final : public ScriptedSheetPart<excel::Range> {
public:
    using ScriptedSheetPart::ScriptedSheetPart;
    void AutoFit() override { SheetCall("Columns.AutoFit"); }
};

class ScriptedWorksheet final : public ScriptedSheetPart<excel::Worksheet> {
public:
    using ScriptedSheetPart::ScriptedSheetPart;
    std::shared_ptr<excel::PageSetup> PageSetup() override { return MakeForSheet<ScriptedExcelPageSetup>(); }
    std::shared_ptr<excel::Range> Columns() override { return MakeForSheet<ScriptedExcelColumns>(); }
};

class ScriptedSheets final : public ScriptedPart<excel::Sheets> {
public:
    using ScriptedPart::ScriptedPart;
    int Count() const override { return script_.sheets; }
    std::shared_ptr<excel::Worksheet> Item(int index) const override {
        return std::make_shared<ScriptedWorksheet>(script_, instance_, index);
    }
};

class ScriptedWorkbook final : public ScriptedPart<excel::Workbook> {
public:
    using ScriptedPart::ScriptedPart;
    std::shared_ptr<excel::Sheets> Worksheets() override { return Make<ScriptedSheets>(); }
    void ExportAsFixedFormat(const excel::FixedFormatExport& options) override {
        Exporting(options, options.Filename, script_.excelExports);
    }
    void Close(bool SaveChanges) override { Call(std::string("Close ") + (SaveChanges ? "save" : "nosave")); }
};

class ScriptedWorkbooks final : public ScriptedPart<excel::Workbooks> {
public:
    using ScriptedPart::ScriptedPart;
    std::shared_ptr<excel::Workbook> Open(const std::string& FileName) override {
        Opening("Workbooks.Open " + FileName);
        return Make<ScriptedWorkbook>();
    }
};

class ScriptedExcel final : public ScriptedApplication<excel::Application> {
public:
    using ScriptedApplication::ScriptedApplication;
    std::shared_ptr<excel::Workbooks> Workbooks() override { return Make<ScriptedWorkbooks>(); }
};

class ScriptedPresentation final : public ScriptedPart<powerpoint::Presentation> {
public:
    using ScriptedPart::ScriptedPart;
    void ExportAsFixedFormat(const powerpoint::FixedFormatExport& options) override {
        Exporting(options, options.Path, script_.powerPointExports);
    }
    void Close() override { Call("Close"); }
};

class ScriptedPresentations final : public ScriptedPart<powerpoint::Presentations> {
public:
    using ScriptedPart::ScriptedPart;
    std::shared_ptr<powerpoint::Presentation> Open(const std::string& FileName, int WithWindow) override {
        Opening("Presentations.Open " + FileName + " WithWindow " + std::to_string(WithWindow));
        return Make<ScriptedPresentation>();
    }
};

class ScriptedPowerPoint final : public ScriptedApplication<powerpoint::Application> {
public:
    using ScriptedApplication::ScriptedApplication;
    std::shared_ptr<powerpoint::Presentations> Presentations() override { return Make<ScriptedPresentations>(); }
};

// Registers the scripted application under `progId`; each creation makes a new instance.
template <class App>
void RegisterScripted(com::Activation& activation, const std::string& progId, OfficeScript& script) {
    activation.Register(progId, [&script]() -> com::ObjectPtr { return std::make_shared<App>(script, ++script.created); });
}

}  // namespace pw::test
