// Stands in for Excel's automation objects: the members the conversion calls, named as Excel names them.
// Members throw pw::Err where Excel would raise (numbers as in WordErrors.h, source "Microsoft Excel").
// Collections count from 1, as Excel's do.
#pragma once

#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace pw::excel {

class Application;
class PageSetup;
class Range;
class Sheets;
class Workbook;
class Workbooks;
class Worksheet;

// Excel's numbers for the values the conversion passes.
enum XlPaperSize : int { xlPaperLetter = 1, xlPaperTabloid = 3, xlPaperLedger = 4, xlPaperLegal = 5,
                         xlPaperExecutive = 7, xlPaperA3 = 8, xlPaperA4 = 9, xlPaper10x14 = 16,
                         xlPaper11x17 = 17 };
enum XlPageOrientation : int { xlPortrait = 1, xlLandscape = 2 };
enum XlFixedFormatType : int { xlTypePDF = 0, xlTypeXPS = 1 };
enum XlFixedFormatQuality : int { xlQualityStandard = 0, xlQualityMinimum = 1 };

// One worksheet's page. Setting either value also scales the sheet to the page's width, as many
// pages down as it needs, so that a wide sheet is not cut into columns of pages. Values outside
// Excel's codes raise error 1004.
class PageSetup : public com::Object {
public:
    // Keeps the orientation: a landscape page gets the new paper turned.
    virtual void SetPaperSize(int paperSize) = 0;
    virtual void SetOrientation(int orientation) = 0;
};

// The columns of a worksheet.
class Range : public com::Object {
public:
    // Each column of the sheet's used area gets the width its contents need.
    virtual void AutoFit() = 0;
};

class Worksheet : public com::Object {
public:
    virtual std::shared_ptr<excel::PageSetup> PageSetup() = 0;
    virtual std::shared_ptr<Range> Columns() = 0;
};

class Sheets : public com::Object {
public:
    virtual int Count() const = 0;
    virtual std::shared_ptr<Worksheet> Item(int index) const = 0;
};

// What ExportAsFixedFormat is given; From and To are left out: every page is written.
struct FixedFormatExport {
    int Type = xlTypePDF;  // only PDF is written
    std::string Filename;
    int Quality = xlQualityStandard;
    bool IncludeDocProperties = true;
    bool IgnorePrintAreas = false;  // true: every sheet's whole used area, whatever its print ranges
    bool OpenAfterPublish = false;  // nothing is ever opened: true raises
};

class Workbook : public com::Object {
public:
    virtual std::shared_ptr<Sheets> Worksheets() = 0;
    // Writes exactly Filename; the workbook stays where it was opened from.
    virtual void ExportAsFixedFormat(const FixedFormatExport& options) = 0;
    // Only without saving: workbooks are written by the export alone.
    virtual void Close(bool SaveChanges = false) = 0;
};

class Workbooks : public com::Object {
public:
    // Opens hidden as a workbook (text files too), never runs macros, never updates links and
    // never fetches anything remote.
    virtual std::shared_ptr<Workbook> Open(const std::string& FileName) = 0;
};

class Application : public com::Object {
public:
    // Excel stays invisible; the call is the cheap test that this instance still answers.
    virtual void SetVisible(bool visible) = 0;
    virtual std::string Version() = 0;
    virtual std::shared_ptr<excel::Workbooks> Workbooks() = 0;
    // Ends the instance; every later call on it raises.
    virtual void Quit() = 0;
};

}  // namespace pw::excel
