#include "platform/office/libreoffice/OfficeSteps.h"

#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/NamedValues.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/StepProtocol.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {

using Document = css::uno::Reference<css::lang::XComponent>;

NamedValues Step(const char* step) { return NamedValues().Add(steps::kStep, css::uno::Any(lo::Ou(step))); }

// Inside OfficeSession::Call.
NamedValues Execute(OfficeSession& session, const NamedValues& arguments) {
    css::uno::Sequence<css::beans::NamedValue> results;
    session.Steps()->execute(arguments.Sequence()) >>= results;
    return NamedValues(results);
}

void Run(OfficeSession& session, std::string_view call, const NamedValues& arguments) {
    session.Call(call, [&] { Execute(session, arguments); });
}

}  // namespace

OpenedDocument OpenInOffice(OfficeSession& session, std::string_view call, const rtl::OUString& url,
                            const std::vector<css::beans::PropertyValue>& properties,
                            const std::optional<std::string>& content, const std::string& page) {
    NamedValues arguments = Step(steps::kOpen);
    arguments.Add(steps::kURL, css::uno::Any(url))
        .Add(steps::kProperties, css::uno::Any(lo::Properties(properties)))
        .Add(steps::kPage, css::uno::Any(lo::Ou(page)));
    if (content)
        arguments.Add(steps::kContent, css::uno::Any(css::uno::Sequence<sal_Int8>(
                                           reinterpret_cast<const sal_Int8*>(content->data()),
                                           static_cast<sal_Int32>(content->size()))));
    return session.Call(call, [&] {
        const NamedValues results = Execute(session, arguments);
        OpenedDocument opened;
        opened.component = results.Get<Document>(steps::kDocument);
        if (!opened.component.is()) return opened;
        opened.text = results.Get<bool>(steps::kText);
        opened.filter = lo::Utf8(results.Get<rtl::OUString>(steps::kFilter));
        const auto pictures =
            results.Get<css::uno::Sequence<css::uno::Reference<css::beans::XPropertySet>>>(steps::kPictures);
        const auto inLine = results.Get<css::uno::Sequence<sal_Bool>>(steps::kInLine);
        const auto linked = results.Get<css::uno::Sequence<sal_Bool>>(steps::kLinked);
        if (inLine.getLength() != pictures.getLength() || linked.getLength() != pictures.getLength())
            throw css::lang::IllegalArgumentException(lo::Ou("the pictures are not described one by one"), {}, 0);
        for (sal_Int32 i = 0; i < pictures.getLength(); ++i)
            opened.pictures.push_back(
                std::make_shared<OpenPicture>(OpenPicture{pictures[i], inLine[i] != 0, linked[i] != 0}));
        return opened;
    });
}

void SetPaperOfPages(OfficeSession& session, const Document& document, word::PageDimensions sheet) {
    Run(session, "PageSetup.PaperSize",
        Step(steps::kPaperSize)
            .Add(steps::kDocument, css::uno::Any(document))
            .Add(steps::kWidth, css::uno::Any(sheet.width))
            .Add(steps::kHeight, css::uno::Any(sheet.height)));
}

void SetOrientationOfPages(OfficeSession& session, const Document& document, bool landscape) {
    Run(session, "PageSetup.Orientation",
        Step(steps::kOrientation).Add(steps::kDocument, css::uno::Any(document)).Add(steps::kLandscape, css::uno::Any(landscape)));
}

void EmbedPicture(OfficeSession& session, std::string_view call, OpenPicture& picture) {
    if (!picture.linked) return;
    if (!picture.object.is()) throw word::Disconnected("the document is closed");
    Run(session, call, Step(steps::kEmbed).Add(steps::kPicture, css::uno::Any(picture.object)));
    picture.linked = false;
}

void CloseInOffice(OfficeSession& session, const Document& document) {
    Run(session, "Close", Step(steps::kClose).Add(steps::kDocument, css::uno::Any(document)));
}

void StoreInOffice(OfficeSession& session, const Document& document, const rtl::OUString& url, std::string_view filter,
                   std::string_view filterOptions, bool fit) {
    Run(session, "SaveAs",
        Step(steps::kStore)
            .Add(steps::kDocument, css::uno::Any(document))
            .Add(steps::kURL, css::uno::Any(url))
            .Add(steps::kFilter, css::uno::Any(lo::Ou(filter)))
            .Add(steps::kFilterOptions, css::uno::Any(lo::Ou(filterOptions)))
            .Add(steps::kFit, css::uno::Any(fit)));
}

}  // namespace pw::office
