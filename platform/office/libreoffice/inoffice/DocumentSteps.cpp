/*
 * Carries out each step of a conversion inside the office. RunStep reads the step's name from the
 * named arguments and hands them to Open, PaperSize, Orientation, EmbedGraphic, Store or a direct
 * close. Open loads a document, from a URL or from bytes given as a stream, and answers with the
 * document and what later steps ask about: whether it is a text document, its filter, and its
 * pictures with their in-line and linked flags. The other steps take the document, or a picture,
 * back as an object argument and give no result.
 */
#include "platform/office/libreoffice/inoffice/DocumentSteps.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/SequenceInputStream.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <string>
#include <vector>

#include "platform/core/IgnoreErr.h"
#include "platform/office/PaperSizes.h"
#include "platform/office/PictureScope.h"
#include "platform/office/libreoffice/BreakableRows.h"
#include "platform/office/libreoffice/DocumentParts.h"
#include "platform/office/libreoffice/EndParagraph.h"
#include "platform/office/libreoffice/GraphicObjects.h"
#include "platform/office/libreoffice/PageStyle.h"
#include "platform/office/libreoffice/StepProtocol.h"
#include "platform/office/libreoffice/TextAreaFit.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {

using Document = css::uno::Reference<css::lang::XComponent>;
using Context = css::uno::Reference<css::uno::XComponentContext>;

// An object argument, never empty: a call on an empty reference would end the office.
template <class T>
css::uno::Reference<T> Object(const NamedValues& in, const char* name) {
    const auto object = in.Get<css::uno::Reference<T>>(name);
    // The message names the missing argument, so a caller can tell which object was absent.
    if (!object.is()) throw css::lang::IllegalArgumentException(lo::Ou(std::string("no object for ") + name), {}, 0);
    return object;
}

template <class T>
css::uno::Sequence<T> SequenceOf(const std::vector<T>& items) {
    // The sequence is built from the vector's buffer, and the size is cast to sal_Int32, the UNO
    // length type; an empty vector gives an empty sequence.
    return css::uno::Sequence<T>(items.data(), static_cast<sal_Int32>(items.size()));
}

// Reads the filter from the model's load arguments. A component that is no model, or one without a
// FilterName argument, gives an empty string; with several FilterName entries the last one wins.
rtl::OUString FilterOf(const Document& document) {
    css::uno::Reference<css::frame::XModel> model(document, css::uno::UNO_QUERY);
    if (!model.is()) return {};
    rtl::OUString filter;
    for (const css::beans::PropertyValue& argument : model->getArgs())
        if (argument.Name == "FilterName") argument.Value >>= filter;
    return filter;
}

css::uno::Any Open(const Context& context, const NamedValues& in) {
    css::uno::Sequence<css::beans::PropertyValue> properties =
        in.Get<css::uno::Sequence<css::beans::PropertyValue>>(steps::kProperties);
    // Content bytes, when given, reach the office as an InputStream property added to the caller's
    // properties.
    if (in.Has(steps::kContent)) {
        const auto stream = css::io::SequenceInputStream::createStreamFromSequence(
            context, in.Get<css::uno::Sequence<sal_Int8>>(steps::kContent));
        std::vector<css::beans::PropertyValue> withStream(properties.begin(), properties.end());
        withStream.push_back(lo::Property("InputStream", css::uno::Any(stream)));
        properties = lo::Properties(withStream);
    }
    // "_blank" opens the document in a new frame.
    const Document document = css::frame::Desktop::create(context)->loadComponentFromURL(
        in.Get<rtl::OUString>(steps::kURL), lo::Ou("_blank"), 0, properties);
    NamedValues out;
    out.Add(steps::kDocument, css::uno::Any(document));
    // A document the office could not load gives a result holding only the empty document entry,
    // with no text, filter or picture entries.
    if (!document.is()) return css::uno::Any(out.Sequence());
    const bool text = css::uno::Reference<css::text::XTextDocument>(document, css::uno::UNO_QUERY).is();
    out.Add(steps::kText, css::uno::Any(text)).Add(steps::kFilter, css::uno::Any(FilterOf(document)));
    std::vector<css::uno::Reference<css::beans::XPropertySet>> pictures;
    std::vector<sal_Bool> inLine, linked;
    if (text) {
        // Locking the undo manager keeps the later steps' changes out of the undo history;
        // UNO_QUERY_THROW raises if a text document has no undo manager supplier.
        css::uno::Reference<css::document::XUndoManagerSupplier>(document, css::uno::UNO_QUERY_THROW)
            ->getUndoManager()
            ->lock();
        DocumentParts parts(document);
        // Pictures outside the scope named by the page argument are dropped before Pictures is
        // read below, so they reach none of the result lists.
        parts.DropOutsidePictures(PictureScope(lo::Utf8(in.Get<rtl::OUString>(steps::kPage))));
        // Only documents opened from content bytes get their rows made breakable and the paragraph
        // after the last table hidden. Each runs under IgnoreErr, so its failure does not fail the
        // open.
        if (in.Has(steps::kContent)) {
            // A row the office will not let go on keeps the layout it had: the page still prints.
            IgnoreErr("let rows taller than a page break", [&] { LetRowsBreak(document); });
            // Only the look of the last page depends on it: a page the office will not change there still prints.
            IgnoreErr("hide the paragraph after the last table", [&] { HideParagraphAfterLastTable(document); });
        }
        // The three vectors grow together, so index i of pictures, inLine and linked describes the
        // same picture; for a document that is not text all three stay empty.
        for (const PictureObject& picture : parts.Pictures()) {
            pictures.push_back(picture);
            inLine.push_back(IsInLine(picture));
            linked.push_back(IsLinked(picture));
        }
    }
    out.Add(steps::kPictures, css::uno::Any(SequenceOf(pictures)))
        .Add(steps::kInLine, css::uno::Any(SequenceOf(inLine)))
        .Add(steps::kLinked, css::uno::Any(SequenceOf(linked)));
    return css::uno::Any(out.Sequence());
}

// A page that already has the size and orientation keeps them untouched: setting them anew would make
// the office lay the document out again for nothing.
void SetChangedPage(const PageStyle& style, word::PageDimensions page, bool landscape, const word::PageDimensions& now,
                    bool landscapeNow) {
    // For example, a portrait page of width 100 and height 200 asked to be portrait 100 by 200 is
    // left alone; a change in either dimension or in the orientation alone calls SetPage.
    if (page != now || landscape != landscapeNow) SetPage(style, page, landscape);
}

// Word's page setup covers every section; the office's sections are the page styles in use.
void PaperSize(const NamedValues& in) {
    // The sheet passes through Oriented with each style's own landscape flag, and that same flag
    // is passed as both new and current orientation. Only the size can therefore differ, and each
    // style keeps its orientation.
    const word::PageDimensions sheet{in.Get<sal_Int32>(steps::kWidth), in.Get<sal_Int32>(steps::kHeight)};
    for (const PageStyle& style : PageStylesInUse(Object<css::lang::XComponent>(in, steps::kDocument))) {
        const bool landscape = IsLandscape(style);
        SetChangedPage(style, word::Oriented(sheet, landscape), landscape, PageOf(style), landscape);
    }
}

// Each style's current page passes through Oriented with the requested flag. It is compared with
// the page as it is and with the style's current orientation, so a style already matching both is
// not set again.
void Orientation(const NamedValues& in) {
    const bool landscape = in.Get<bool>(steps::kLandscape);
    for (const PageStyle& style : PageStylesInUse(Object<css::lang::XComponent>(in, steps::kDocument))) {
        const word::PageDimensions page = PageOf(style);
        SetChangedPage(style, word::Oriented(page, landscape), landscape, page, IsLandscape(style));
    }
}

void Store(const NamedValues& in) {
    const Document document = Object<css::lang::XComponent>(in, steps::kDocument);
    // What does not fit the page would be cut at its edge in every format.
    if (in.Get<bool>(steps::kFit)) {
        IgnoreErr("fit wide tables and pictures to the page", [&] {
            DocumentParts parts(document);
            FitToTextArea(document, parts);
        });
    }
    // Overwrite lets the store replace a file already at the URL. storeToURL writes a copy and
    // leaves the document's own location as it was.
    std::vector<css::beans::PropertyValue> properties{
        lo::Property("FilterName", css::uno::Any(in.Get<rtl::OUString>(steps::kFilter))),
        lo::Property("Overwrite", css::uno::Any(true)),
    };
    const rtl::OUString options = in.Get<rtl::OUString>(steps::kFilterOptions);
    // An empty option string is left out rather than passed as an empty FilterOptions value.
    if (!options.isEmpty()) properties.push_back(lo::Property("FilterOptions", css::uno::Any(options)));
    css::uno::Reference<css::frame::XStorable>(document, css::uno::UNO_QUERY_THROW)
        ->storeToURL(in.Get<rtl::OUString>(steps::kURL), lo::Properties(properties));
}

}  // namespace

css::uno::Any RunStep(const Context& context, const NamedValues& in) {
    // Open is the only step that returns a result. Every other known step returns an empty Any,
    // and an unknown name raises IllegalArgumentException naming it.
    const std::string step = lo::Utf8(in.Get<rtl::OUString>(steps::kStep));
    if (step == steps::kOpen) return Open(context, in);
    if (step == steps::kPaperSize) {
        PaperSize(in);
    } else if (step == steps::kOrientation) {
        Orientation(in);
    } else if (step == steps::kEmbed) {
        EmbedGraphic(context, Object<css::beans::XPropertySet>(in, steps::kPicture));
    } else if (step == steps::kStore) {
        Store(in);
    } else if (step == steps::kClose) {
        // Unlike DocumentCloser, this close runs on the calling thread, and what it raises reaches
        // the caller.
        css::uno::Reference<css::util::XCloseable>(Object<css::lang::XComponent>(in, steps::kDocument),
                                                   css::uno::UNO_QUERY_THROW)
            ->close(true);
    } else {
        throw css::lang::IllegalArgumentException(lo::Ou("no step " + step), {}, 0);
    }
    return {};
}

}  // namespace pw::office
