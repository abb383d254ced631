// The steps of a conversion this layer runs inside the office, one call over the connection each, and
// the names of their arguments and results: what the office's side (inoffice/) and ours (OfficeSteps)
// agree on. A step is a job: a list of named values in, a list of named values out.
#pragma once

namespace pw::office::steps {

// The implementation the office is asked to load from the library this layer builds.
inline constexpr const char* kImplementation = "org.parchwise.office.ConversionSteps";
// The library, looked for beside the running program.
inline constexpr const char* kLibraryName = "libpw_officesteps.so";

inline constexpr const char* kStep = "Step";

// Loads a document hidden, drops the pictures from outside its page's folder and stops the document
// recording what could be undone: nothing this layer does is ever undone. A page read from Content
// also has its rows let break across pages (BreakableRows.h) and the empty paragraph after a last
// table hidden (EndParagraph.h).
// In: URL, Properties (the load properties), Content (optional: the bytes to read instead of the
// URL's), Page (the file whose "_files" folder holds the pictures it may show).
// Out: Document (empty when the office could not open it), Text, Filter, Pictures, InLine, Linked
// (one entry per picture left).
inline constexpr const char* kOpen = "Open";
// In: Document, Width and Height of the paper (1/100 mm, portrait); each page keeps its orientation.
inline constexpr const char* kPaperSize = "PaperSize";
// In: Document, Landscape.
inline constexpr const char* kOrientation = "Orientation";
// Stores a linked picture in the document. In: Picture.
inline constexpr const char* kEmbed = "Embed";
// Fits wide tables and pictures to the pages when asked, then writes the document.
// In: Document, URL, Filter, FilterOptions, Fit.
inline constexpr const char* kStore = "Store";
// Closes the document, whatever it holds unsaved. In: Document.
inline constexpr const char* kClose = "Close";

inline constexpr const char* kURL = "URL";
inline constexpr const char* kProperties = "Properties";
inline constexpr const char* kContent = "Content";
inline constexpr const char* kPage = "Page";
inline constexpr const char* kDocument = "Document";
inline constexpr const char* kText = "Text";
inline constexpr const char* kFilter = "Filter";
inline constexpr const char* kFilterOptions = "FilterOptions";
inline constexpr const char* kPictures = "Pictures";
inline constexpr const char* kInLine = "InLine";
inline constexpr const char* kLinked = "Linked";
inline constexpr const char* kWidth = "Width";
inline constexpr const char* kHeight = "Height";
inline constexpr const char* kLandscape = "Landscape";
inline constexpr const char* kPicture = "Picture";
inline constexpr const char* kFit = "Fit";

}  // namespace pw::office::steps
