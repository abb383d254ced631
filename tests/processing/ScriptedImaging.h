// A scripted image box and picture loader: they record what they are asked and fail as told.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Err.h"
#include "platform/imaging/ImageBox.h"
#include "platform/imaging/ImagingErrors.h"
#include "platform/imaging/PictureLoader.h"
#include "platform/imaging/PixelPicture.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {

// Every picture read measures widthPixels x heightPixels.
struct ImagingScript {
    // The size of every PixelPicture either class returns; a test can change it before the picture
    // is asked for.
    double widthPixels = 300;
    double heightPixels = 200;
    // When set, every load in both classes throws it, after the call is logged.
    std::optional<Err> loadError;
    // Thrown only by a save after a successful load; a save with nothing loaded throws
    // ObjectNotSet first.
    std::optional<Err> saveError;
    std::vector<std::string> log;  // "Load <path>", "Save <path>", "LoadPicture <path>"
};

class ScriptedImageBox final : public imaging::ImageBox {
public:
    explicit ScriptedImageBox(ImagingScript& script) : script_(script) {}
    void LoadFromFile(const std::string& FileName) override {
        script_.log.push_back("Load " + FileName);
        // Cleared before the scripted failure is raised, so a failed load also drops the image of
        // an earlier successful load.
        loaded_ = false;
        if (script_.loadError) throw *script_.loadError;
        loaded_ = true;
    }
    void SaveToFile(const std::string& FileName) override {
        script_.log.push_back("Save " + FileName);
        if (!loaded_) throw ObjectNotSet("no image");
        if (script_.saveError) throw *script_.saveError;
        // Fixed contents, so a test can check that the file exists.
        WriteAll(FileName, "JPEG of the image");
    }
    std::shared_ptr<imaging::StdPicture> Picture() override {
        if (!loaded_) throw ObjectNotSet("no image");
        return std::make_shared<imaging::PixelPicture>(script_.widthPixels, script_.heightPixels);
    }

private:
    // Both classes hold the script by reference, so it must outlive them, and their calls land in
    // one shared log.
    ImagingScript& script_;
    bool loaded_ = false;
};

class ScriptedPictureLoader final : public imaging::PictureLoader {
public:
    explicit ScriptedPictureLoader(ImagingScript& script) : script_(script) {}
    std::shared_ptr<imaging::StdPicture> LoadPicture(const std::string& FileName) override {
        script_.log.push_back("LoadPicture " + FileName);
        if (script_.loadError) throw *script_.loadError;
        return std::make_shared<imaging::PixelPicture>(script_.widthPixels, script_.heightPixels);
    }

private:
    ImagingScript& script_;
};

}  // namespace pw::test
