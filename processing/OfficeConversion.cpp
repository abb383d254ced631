#include "processing/OfficeConversion.h"

#include <optional>

#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/office/PaperSizes.h"
#include "platform/office/WordErrors.h"
#include "processing/OfficeCommon.h"
#include "processing/WordConversion.h"
#include "shared/ErrorReporter.h"
#include "shared/Settings.h"

namespace pw {

namespace {

// What Excel does in the common conversion below.
struct ExcelSteps {
    using App = excel::Application;
    using Doc = excel::Workbook;
    static constexpr const char* kLabel = "MSOffice.fncConvertExcelDocumentsToPDF";
    static constexpr const char* kProduct = "Excel";
    // Excel's "invalid procedure call" after an export that wrote nothing means no output.
    static constexpr bool kInvalidCallMeansNoOutput = true;

    static std::shared_ptr<App>& Instance(ProcessRun& run) { return run.objExcelApp; }
    static std::shared_ptr<App> Create(SharedObjects& so) { return CreateExcelApplication(so); }
    static std::shared_ptr<Doc> Open(App& excel, const std::string& source) { return excel.Workbooks()->Open(source); }

    // Every sheet gets the paper and orientation of the settings and its columns fitted; each step's
    // error is ignored. A paper without an Excel code leaves the sheet's paper as it is.
    static void SetUpPages(ProcessRun& run, Doc& workbook) {
        const auto paperSize = IgnoreErr("paper size", [&] {
            if (!run.so.objSettings) throw ObjectNotSet("objSettings");
            return excel::PaperSizeForWordCode(run.so.objSettings->intPaperSize);
        });
        const auto orientation = IgnoreErr("orientation", [&]() -> std::optional<int> {
            if (!run.so.objSettings) throw ObjectNotSet("objSettings");
            switch (run.so.objSettings->intPaperOrientation) {
            case 0: return excel::xlPortrait;
            case 1: return excel::xlLandscape;
            default: return std::nullopt;
            }
        });
        const auto sheets = IgnoreErr("worksheets", [&] { return workbook.Worksheets(); });
        const int count = sheets ? IgnoreErr("worksheet count", [&] { return (*sheets)->Count(); }).value_or(0) : 0;
        for (int i = 1; i <= count; ++i) {
            const auto sheet = IgnoreErr("worksheet", [&] { return (*sheets)->Item(i); });
            if (!sheet) continue;
            if (paperSize && *paperSize)
                IgnoreErr("PaperSize", [&] { (*sheet)->PageSetup()->SetPaperSize(**paperSize); });
            if (orientation && *orientation)
                IgnoreErr("Orientation", [&] { (*sheet)->PageSetup()->SetOrientation(**orientation); });
            IgnoreErr("Columns.AutoFit", [&] { (*sheet)->Columns()->AutoFit(); });
        }
    }

    static void Export(Doc& workbook, const std::string& output) {
        workbook.ExportAsFixedFormat({.Type = excel::xlTypePDF,
                                      .Filename = output,
                                      .Quality = excel::xlQualityStandard,
                                      .IncludeDocProperties = true,
                                      .IgnorePrintAreas = true,
                                      .OpenAfterPublish = false});
    }

    static void Close(Doc& workbook) { workbook.Close(false); }
};

// What PowerPoint does in the common conversion below.
struct PowerPointSteps {
    using App = powerpoint::Application;
    using Doc = powerpoint::Presentation;
    static constexpr const char* kLabel = "MSOffice.fncConvertPowerPointDocumentsToPDF";
    static constexpr const char* kProduct = "PowerPoint";
    static constexpr bool kInvalidCallMeansNoOutput = false;

    static std::shared_ptr<App>& Instance(ProcessRun& run) { return run.objPowerPointApp; }
    static std::shared_ptr<App> Create(SharedObjects& so) { return CreatePowerPointApplication(so); }
    static std::shared_ptr<Doc> Open(App& powerPoint, const std::string& source) {
        return powerPoint.Presentations()->Open(source, powerpoint::msoFalse);
    }
    static void SetUpPages(ProcessRun&, Doc&) {}

    static void Export(Doc& presentation, const std::string& output) {
        presentation.ExportAsFixedFormat(PresentationPdfExport(output));
    }

    static void Close(Doc& presentation) { presentation.Close(); }
};

// The export and what follows a failed one. Gives the PDF when one was written, else empty. A
// name the file system refuses as too long is cut once, and only when the cut name is free: an
// existing file is never replaced by the retry. Errors other than the ones handled here raise.
template <class Steps>
std::string ExportPdf(ProcessRun& run, typename Steps::Doc& document, std::string destination, int version,
                      Procedure& proc) {
    SharedObjects& so = run.so;
    for (bool shortened = false;;) {
        const std::string output = destination + ".pdf";
        proc.at(80);
        std::optional<Err> failure;
        try {
            Steps::Export(document, output);
        } catch (...) {
            failure = CaughtErr();
        }
        proc.at(90);
        if (Fso(so).FileExists(output)) return output;
        if (!failure) return {};
        if (auto refusal = UnwritableDestination(output, std::string(Steps::kProduct) + ".Application")) throw *refusal;
        proc.at(100);
        switch (failure->number()) {
        case word::wderr::CommandFailed:
            OfferPdfWriter(run, version, Steps::kProduct);
            return {};
        case word::wderr::StringTooLong: {
            const std::string cut = shortened ? std::string() : ShortenedDestination(destination);
            if (cut.empty() || Fso(so).FileExists(cut + ".pdf")) return {};
            destination = cut;
            shortened = true;
            continue;
        }
        case errnum::InvalidProcedureCall:
            if (Steps::kInvalidCallMeansNoOutput) return {};
            throw *failure;
        default:
            throw *failure;
        }
    }
}

// One workbook or presentation to PDF in the run's instance of the application.
template <class Steps>
std::string ConvertToPdf(ProcessRun& run, const std::string& source, const std::string& destination, bool quit) {
    SharedObjects& so = run.so;
    std::shared_ptr<typename Steps::App>& app = Steps::Instance(run);
    // The reuse test: an instance that no longer answers is dropped, not quit, and a new one made.
    if (app && !IgnoreErr("reuse the instance", [&] { app->SetVisible(false); })) app.reset();
    if (!app) app = Steps::Create(so);
    if (!app) {
        DeleteUnconvertedSource(run, source);
        return {};
    }

    Procedure proc(Steps::kLabel);
    std::shared_ptr<typename Steps::Doc> document;
    std::string output;
    try {
        proc.at(30);
        const int version = MajorVersionOf(app->Version(), std::string(Steps::kProduct) + ".Application");
        proc.at(40);
        if (!Fso(so).FileExists(source)) return {};
        proc.at(50);
        std::optional<Err> openFailure;
        try {
            document = Steps::Open(*app, source);
        } catch (...) {
            openFailure = CaughtErr();
        }
        proc.at(60);
        if (!document) throw openFailure.value_or(ObjectNotSet("the opened document"));
        proc.at(70);
        Steps::SetUpPages(run, *document);
        output = ExportPdf<Steps>(run, *document, destination, version, proc);
    } catch (...) {
        ReportError(so, CaughtErr(), proc);
        output.clear();
    }

    if (document) IgnoreErr("close", [&] { Steps::Close(*document); });
    document.reset();
    if (quit) {
        IgnoreErr("quit", [&] { app->Quit(); });
        app.reset();
    }
    subDeleteConvertedSource(run, source);
    return output;
}

template <class App>
void QuitInstance(std::shared_ptr<App>& app) noexcept {
    if (app) IgnoreErr("quit", [&] { app->Quit(); });
    app.reset();
}

}  // namespace

std::string fncConvertExcelDocumentsToPDF(ProcessRun& run, const std::string& source, const std::string& destination,
                                          std::int32_t, bool quitExcel) {
    return ConvertToPdf<ExcelSteps>(run, source, destination, quitExcel);
}

powerpoint::FixedFormatExport PresentationPdfExport(const std::string& output) {
    return {.Path = output,
            .FixedFormatType = powerpoint::ppFixedFormatTypePDF,
            .Intent = powerpoint::ppFixedFormatIntentScreen,
            .FrameSlides = true,
            .HandoutOrder = powerpoint::ppPrintHandoutHorizontalFirst,
            .OutputType = powerpoint::ppPrintOutputSlides,
            .PrintHiddenSlides = false,
            .RangeType = powerpoint::ppPrintAll,
            .SlideShowName = "",
            .IncludeDocProperties = false,
            .KeepIRMSettings = false,
            .DocStructureTags = false,
            .BitmapMissingFonts = false,
            .UseISO19005_1 = false};
}

std::string fncConvertPowerPointDocumentsToPDF(ProcessRun& run, const std::string& source,
                                               const std::string& destination, std::int32_t, bool quitPowerPoint) {
    return ConvertToPdf<PowerPointSteps>(run, source, destination, quitPowerPoint);
}

std::shared_ptr<excel::Application> CreateExcelApplication(SharedObjects& so) {
    return CreateApplication<excel::Application>(so, {"Excel.Application.14", "Excel.Application.12", "Excel.Application"});
}

std::shared_ptr<powerpoint::Application> CreatePowerPointApplication(SharedObjects& so) {
    return CreateApplication<powerpoint::Application>(
        so, {"PowerPoint.Application.14", "PowerPoint.Application.12", "PowerPoint.Application"});
}

void subQuitExcel(ProcessRun& run) noexcept { QuitInstance(run.objExcelApp); }

void subQuitPowerPoint(ProcessRun& run) noexcept { QuitInstance(run.objPowerPointApp); }

}  // namespace pw
