// Stands in for PowerPoint's automation objects: the members the conversion calls, named as
// PowerPoint names them. Members throw pw::Err where PowerPoint would raise (numbers as in
// WordErrors.h, source "Microsoft PowerPoint").
#pragma once

#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace pw::powerpoint {

class Application;
class Presentation;
class Presentations;

// PowerPoint's numbers for the values the conversion passes.
enum MsoTriState : int { msoFalse = 0, msoTrue = -1 };
enum PpFixedFormatType : int { ppFixedFormatTypeXPS = 1, ppFixedFormatTypePDF = 2 };
enum PpFixedFormatIntent : int { ppFixedFormatIntentScreen = 1, ppFixedFormatIntentPrint = 2 };
enum PpPrintHandoutOrder : int { ppPrintHandoutVerticalFirst = 1, ppPrintHandoutHorizontalFirst = 2 };
enum PpPrintOutputType : int { ppPrintOutputSlides = 1 };
enum PpPrintRangeType : int { ppPrintAll = 1 };

// What ExportAsFixedFormat is given; PrintRange and ExternalExporter are left out. Only a PDF of
// every visible slide, one page each, is written: another type, output or range, hidden slides or
// PDF/A raise error 5. Intent, handout order, the frame around slides and the tagging and font
// options change nothing here.
struct FixedFormatExport {
    std::string Path;
    int FixedFormatType = ppFixedFormatTypePDF;
    int Intent = ppFixedFormatIntentScreen;
    bool FrameSlides = false;
    int HandoutOrder = ppPrintHandoutVerticalFirst;
    int OutputType = ppPrintOutputSlides;
    bool PrintHiddenSlides = false;
    int RangeType = ppPrintAll;
    std::string SlideShowName;
    bool IncludeDocProperties = false;
    bool KeepIRMSettings = true;
    bool DocStructureTags = true;
    bool BitmapMissingFonts = true;
    bool UseISO19005_1 = false;
};

class Presentation : public com::Object {
public:
    // Writes exactly Path; the presentation stays where it was opened from.
    virtual void ExportAsFixedFormat(const FixedFormatExport& options) = 0;
    // Closes without saving.
    virtual void Close() = 0;
};

class Presentations : public com::Object {
public:
    // Opens as a presentation, never in a window (WithWindow is accepted and changes nothing),
    // never runs macros, never updates links and never fetches anything remote.
    virtual std::shared_ptr<Presentation> Open(const std::string& FileName, int WithWindow = msoTrue) = 0;
};

class Application : public com::Object {
public:
    // PowerPoint stays invisible; the call is the cheap test that this instance still answers.
    virtual void SetVisible(bool visible) = 0;
    virtual std::string Version() = 0;
    virtual std::shared_ptr<powerpoint::Presentations> Presentations() = 0;
    // Ends the instance; every later call on it raises.
    virtual void Quit() = 0;
};

}  // namespace pw::powerpoint
