#include "shared/MonitoredFolders.h"

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/core/Split.h"
#include "platform/core/ToInt16.h"
#include "shared/ErrorReporter.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

constexpr std::string_view kRecordSeparator = "\r\n";
constexpr std::string_view kFieldSeparator = "\t";


// The fields of one record, taken in order, raising as the language does: a missing field is
// error 9 and a number that does not convert error 13 or 6.
class RecordFields {
public:
    RecordFields(const std::string& record, std::string source)
        : fields_(Split(record, kFieldSeparator)), source_(std::move(source)) {}

    const std::string& Text(std::size_t index) const {
        if (index >= fields_.size()) throw Err(errnum::SubscriptOutOfRange, "Subscript out of range", source_);
        return fields_[index];
    }
    std::int16_t Number(std::size_t index) const {
        const std::string& text = Text(index);
        try {
            return ToInt16(text);
        } catch (const Err& e) {
            throw Err(e.number(), e.description(), source_);
        }
    }

private:
    std::vector<std::string> fields_;
    std::string source_;
};

std::shared_ptr<cMonitoredFolder> ParseRecord(const std::string& record, const std::string& source) {
    const RecordFields fields(record, source);
    auto folder = std::make_shared<cMonitoredFolder>();
    folder->strFolderPath = fields.Text(0);
    folder->blnMailbox = fields.Number(1) != 0;
    folder->strDestinationFolder = fields.Text(2);
    folder->intDocumentFormat = fields.Number(3);
    folder->intNamingScheme = fields.Number(4);
    folder->blnSinglePDF = fields.Number(5);
    folder->strSinglePDFName = fields.Text(6);
    folder->blnOverwrite = fields.Number(7);
    return folder;
}

std::string RecordLine(const cMonitoredFolder& folder) {
    const std::string tab(kFieldSeparator);
    return folder.strFolderPath + tab + (folder.blnMailbox ? "-1" : "0") + tab + folder.strDestinationFolder + tab +
           std::to_string(folder.intDocumentFormat) + tab + std::to_string(folder.intNamingScheme) + tab +
           std::to_string(folder.blnSinglePDF) + tab + folder.strSinglePDFName + tab +
           std::to_string(folder.blnOverwrite);
}

}  // namespace

bool cMonitoredFolders::FromString(const std::string& text) {
    Procedure proc("cMonitoredFolders.SetString");
    bool allTaken = true;
    try {
        proc.at(10);
        const std::vector<std::string> records = Split(text, kRecordSeparator);
        proc.at(20);
        dicList = MonitoredFolderDictionary();
        for (const std::string& record : records) {
            // One bad record must not cost the user the folders stored after it.
            try {
                proc.at(30);
                auto folder = ParseRecord(record, so_.identity.shortTitle);
                proc.at(40);
                const std::string key = folder->strFolderPath;
                if (!dicList.Exists(key)) dicList.Add(key, std::move(folder));
            } catch (...) {
                allTaken = false;
                ReportError(so_, CaughtErr(), proc);
            }
        }
    } catch (...) {
        allTaken = false;
        ReportError(so_, CaughtErr(), proc);
    }
    return allTaken;
}

std::string cMonitoredFolders::ToString() const {
    return RunReported(so_, "cMonitoredFolders.ToString", {}, [&](Procedure& proc) -> std::string {
        proc.at(10);
        if (dicList.Count() == 0) return {};
        proc.at(20);
        std::string text;
        bool first = true;
        for (const auto& folder : dicList.Items()) {
            if (!folder) continue;
            const auto line = IgnoreErr("record line", [&] { return RecordLine(*folder); });
            if (!line) continue;
            if (!first) text += kRecordSeparator;
            text += *line;
            first = false;
        }
        proc.at(30);
        return TrimBlanks(text);
    });
}

}  // namespace pw
