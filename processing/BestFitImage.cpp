#include "processing/BestFitImage.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/core/AsciiText.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "processing/PathParts.h"
#include "processing/PictureForm.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

// What Word cannot show goes through the image box and becomes a JPEG.
constexpr std::array<std::string_view, 5> kResavedTypes = {"tif", "tiff", "png", "psd", "pcx"};
// How many numbered names are tried when the plain JPEG name is taken.
constexpr int kNameAttempts = 100;

std::string LowerExtension(const std::string& path) {
    std::string extension = GetFileExtension(path);
    if (!extension.empty()) extension.erase(0, 1);
    return LowerAscii(extension);
}

// Beside the image under its base name, or its base name, "_" and a number from 11111 to 99998 while
// that is taken. Raises error 58 when no name is free.
std::string FreeJpegPath(ProcessRun& run, const std::string& imagePath) {
    SharedObjects& so = run.so;
    const std::string stem = GetFolderPart(imagePath) + GetFileBaseName(imagePath);
    std::string path = stem + ".jpg";
    for (int attempt = 0; Fso(so).FileExists(path); ++attempt) {
        if (attempt == kNameAttempts)
            throw Err(errnum::FileAlreadyExists, "File already exists (" + stem + "_*.jpg)", "GetBestFitSize");
        path = stem + "_" + std::to_string(RandomNumber(so, 11111, 99999)) + ".jpg";
    }
    return path;
}

}  // namespace

std::string GetBestFitSize(ProcessRun& run, const std::string& imagePath, float& width, float& height) {
    PictureForm* form = nullptr;
    std::string extension;
    const bool ready = RunReported(run.so, "MSOffice.GetBestFitSize", false, [&](Procedure& proc) {
        proc.at(10);
        form = &frmPicture(run);
        form->Load();
        proc.at(20);
        form->pBox().Width = PictureForm::kBoxWidth;
        form->pBox().Height = PictureForm::kBoxHeight;
        proc.at(30);
        extension = LowerExtension(imagePath);
        return true;
    });
    if (!ready) return {};

    // From here every step's error is ignored; any one of them leaves the image unmeasured.
    std::string jpegPath;
    std::optional<std::shared_ptr<imaging::StdPicture>> picture;
    bool failed = false;
    if (std::find(kResavedTypes.begin(), kResavedTypes.end(), extension) != kResavedTypes.end()) {
        const bool loaded = IgnoreErr("load the image", [&] { form->ib().LoadFromFile(imagePath); });
        const auto target = IgnoreErr("name the JPEG", [&] { return FreeJpegPath(run, imagePath); });
        const bool saved = target && IgnoreErr("save the JPEG", [&] { form->ib().SaveToFile(*target); });
        if (loaded && saved) jpegPath = *target;
        picture = IgnoreErr("the image box's picture", [&] { return form->ib().Picture(); });
        failed = !loaded || !saved || !picture;
    } else {
        picture = IgnoreErr("load the picture", [&] {
            if (!run.pictureLoader) throw ObjectNotSet("LoadPicture");
            return run.pictureLoader->LoadPicture(imagePath);
        });
        failed = !picture;
    }
    if (!failed && *picture) subFitPictureToBox(form->pBox(), **picture, width, height);
    return jpegPath;
}

void subFitPictureToBox(const forms::Control& box, const imaging::StdPicture& picture, float& width,
                        float& height) noexcept {
    double w = ScaleX(picture.Width());
    double h = ScaleY(picture.Height());
    const double innerWidth = ScaleWidth(box);
    const double innerHeight = ScaleHeight(box);
    if (w > innerWidth) {
        h = innerWidth / w * h;
        w = innerWidth;
    }
    if (h > innerHeight) {
        w = innerHeight / h * w;
        h = innerHeight;
    }
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}

}  // namespace pw
