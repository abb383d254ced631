#include "bench/OneOfficeRun.h"

#include <iterator>
#include <stdexcept>

#include "bench/Figures.h"
#include "bench/ProcFs.h"
#include "platform/office/LibreOfficeWord.h"
#include "platform/office/Word.h"
#include "processing/WordConversion.h"

namespace pw::bench {

namespace fs = std::filesystem;

OneOfficeFigures ConvertInOneOffice(const std::vector<fs::path>& items, const fs::path& work) {
    OneOfficeFigures figures;
    figures.stepMs.assign(std::size(kSteps), {});
    office::LibreOfficeOptions options;
    options.tempFolder = work / "office";
    fs::create_directories(options.tempFolder);
    fs::create_directories(work / "out-one");
    auto word = office::MakeLibreOfficeWord(options);

    const auto started = Clock::now();
    word->SetVisible(false);
    word->Version();  // the first call that needs the office starts it
    figures.startMs = Ms(Clock::now() - started);

    const double officeCpuBefore = CpuMsOfProcessesMentioning(options.tempFolder.string());
    const double ownCpuBefore = OwnCpuMs();
    for (const fs::path& item : items) {
        const auto begin = Clock::now();
        auto lap = begin;
        auto step = [&](std::size_t index) {
            const auto now = Clock::now();
            figures.stepMs[index].push_back(Ms(now - lap));
            lap = now;
        };
        word->SetVisible(false);  // the reuse test
        auto document = word->Documents()->Open(item.string());
        step(0);
        auto setup = document->PageSetup();
        setup->SetPaperSize(word::wdPaperLetter);
        setup->SetOrientation(word::wdOrientPortrait);
        step(1);
        subEmbedLinkedPictures(*document);
        step(2);
        const fs::path output = work / "out-one" / (item.stem().string() + ".pdf");
        document->SaveAs(output.string(), word::wdFormatPDF);
        step(3);
        document->Close(word::wdDoNotSaveChanges);
        step(4);
        figures.itemMs.push_back(Ms(Clock::now() - begin));
        if (!fs::exists(output)) throw std::runtime_error("no output for " + item.string());
    }
    const double count = static_cast<double>(items.size());
    figures.officeCpuMsPerItem = (CpuMsOfProcessesMentioning(options.tempFolder.string()) - officeCpuBefore) / count;
    figures.ownCpuMsPerItem = (OwnCpuMs() - ownCpuBefore) / count;
    figures.officePeakKb = PeakMemoryOfProcessesMentioning(options.tempFolder.string());
    word->Quit(word::wdDoNotSaveChanges);
    return figures;
}

}  // namespace pw::bench
