#include "platform/imaging/magick/PictureFiles.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/core/AsciiText.h"
#include "platform/imaging/ImagingErrors.h"

namespace pw::imaging {

namespace {
constexpr std::size_t kJpegQuality = 90;

void InitializeOnce() {
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

std::string LowerExtension(const std::string& fileName) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    return LowerAscii(extension);
}

std::vector<char> ReadBytes(const std::string& fileName, const std::string& source) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw FileErr(errno, fileName, source);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileErr(errno, fileName, source);
    return bytes;
}
}  // namespace

Magick::Image ReadPicture(const std::string& fileName, const PictureType* accepted, std::size_t count,
                          const std::string& source) {
    const std::string extension = LowerExtension(fileName);
    const PictureType* type = std::find_if(accepted, accepted + count,
                                           [&](const PictureType& t) { return t.extension == extension; });
    if (type == accepted + count) throw InvalidPicture("no reader for ." + extension + " files", source);
    const std::vector<char> bytes = ReadBytes(fileName, source);
    InitializeOnce();
    try {
        Magick::Image image;
        image.quiet(true);  // warnings about odd but readable files are no failure
        image.subImage(0);
        image.subRange(1);
        // A format given with the data is the one used: nothing is guessed from the content.
        image.magick(std::string(type->coder));
        image.read(Magick::Blob(bytes.data(), bytes.size()));
        if (image.columns() == 0 || image.rows() == 0) throw InvalidPicture("empty picture", source);
        return image;
    } catch (const Magick::Exception& e) {
        throw InvalidPicture(e.what(), source);
    }
}

void WriteJpeg(const Magick::Image& image, const std::string& fileName, const std::string& source) {
    Magick::Blob jpeg;
    try {
        Magick::Image copy = image;
        if (copy.matte()) {
            copy.backgroundColor(Magick::Color("white"));
            copy.alphaChannel(MagickCore::RemoveAlphaChannel);
        }
        if (copy.colorSpace() != MagickCore::sRGBColorspace && copy.colorSpace() != MagickCore::GRAYColorspace)
            copy.colorSpace(MagickCore::sRGBColorspace);
        copy.quality(kJpegQuality);
        copy.write(&jpeg, "JPEG");
    } catch (const Magick::Exception& e) {
        throw InvalidPicture(e.what(), source);
    }
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) throw FileErr(errno, fileName, source);
    out.write(static_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.length()));
    out.close();
    if (!out) {
        const int error = errno;
        std::error_code ignored;
        std::filesystem::remove(fileName, ignored);
        throw FileErr(error, fileName, source);
    }
}

}  // namespace pw::imaging
