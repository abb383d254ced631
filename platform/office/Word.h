// Stands in for Word's automation objects: the members the conversion calls, named as Word names them.
// Members throw pw::Err where Word would raise (see WordErrors.h). Collections count from 1, as Word's do.
#pragma once

#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace pw::word {

class Document;
class Documents;
class Field;
class Fields;
class LinkFormat;
class PageSetup;
class Shape;
class Shapes;

// Word's numbers for the values the conversion passes.
enum WdSaveFormat : int { wdFormatDocument97 = 0, wdFormatRTF = 6, wdFormatWebArchive = 9, wdFormatFilteredHTML = 10,
                          wdFormatDocumentDefault = 16, wdFormatPDF = 17, wdFormatXPS = 18,
                          wdFormatOpenDocumentText = 23 };
enum WdPaperSize : int { wdPaper10x14 = 0, wdPaper11x17 = 1, wdPaperLetter = 2, wdPaperLegal = 4,
                         wdPaperExecutive = 5, wdPaperA3 = 6, wdPaperA4 = 7, wdPaperLedger = 19,
                         wdPaperTabloid = 23 };
enum WdOrientation : int { wdOrientPortrait = 0, wdOrientLandscape = 1 };
enum WdFieldType : int { wdFieldIncludePicture = 67 };
enum WdSaveOptions : int { wdDoNotSaveChanges = 0 };

class LinkFormat : public com::Object {
public:
    // Keeps the picture's data in the document; a picture once stored stays stored.
    virtual void SetSavePictureWithDocument(bool save) = 0;
    // Replaces the link by the picture it shows.
    virtual void BreakLink() = 0;
};

// A picture field: one linked picture in the line of text.
class Field : public com::Object {
public:
    virtual int Type() const = 0;
    virtual std::shared_ptr<word::LinkFormat> LinkFormat() = 0;
};

// Taken when asked for: the fields stay valid while the document changes under them.
class Fields : public com::Object {
public:
    virtual int Count() const = 0;
    virtual std::shared_ptr<word::Field> Item(int index) const = 0;
};

// A picture floating beside the text.
class Shape : public com::Object {
public:
    // Nothing when the shape holds no link.
    virtual std::shared_ptr<word::LinkFormat> LinkFormat() = 0;
};

class Shapes : public com::Object {
public:
    virtual int Count() const = 0;
    virtual std::shared_ptr<word::Shape> Item(int index) const = 0;
};

// Applies to the whole document. Values outside Word's codes raise error 5.
class PageSetup : public com::Object {
public:
    // Keeps the orientation: a landscape page gets the new paper turned.
    virtual void SetPaperSize(int paperSize) = 0;
    virtual void SetOrientation(int orientation) = 0;
};

class Document : public com::Object {
public:
    virtual std::shared_ptr<word::PageSetup> PageSetup() = 0;
    virtual std::shared_ptr<word::Fields> Fields() = 0;
    virtual std::shared_ptr<word::Shapes> Shapes() = 0;
    virtual void UndoClear() = 0;
    // Writes exactly FileName; the document stays where it was opened from.
    virtual void SaveAs(const std::string& FileName, int FileFormat) = 0;
    // Only wdDoNotSaveChanges: documents are written by SaveAs alone.
    virtual void Close(int SaveChanges = wdDoNotSaveChanges) = 0;
};

class Documents : public com::Object {
public:
    // Opens hidden, never runs macros, never updates links and never fetches anything remote.
    virtual std::shared_ptr<word::Document> Open(const std::string& FileName) = 0;
};

class Application : public com::Object {
public:
    // Word stays invisible; the call is the cheap test that this instance still answers.
    virtual void SetVisible(bool visible) = 0;
    virtual std::string Version() = 0;
    virtual std::shared_ptr<word::Documents> Documents() = 0;
    // Ends the instance; every later call on it raises.
    virtual void Quit(int SaveChanges = wdDoNotSaveChanges) = 0;
};

}  // namespace pw::word
