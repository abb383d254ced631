#include "tests/integration/support/PdfActions.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <set>

namespace pw::test {

namespace {

class ActionCollector {
public:
    // An action, an array of them, or anything else, which holds none.
    void Take(QPDFObjectHandle action) {
        if (action.isArray()) {
            for (QPDFObjectHandle& each : action.aitems()) Take(each);
            return;
        }
        if (!action.isDictionary() || !action.getKey("/S").isName()) return;
        if (action.isIndirect() && !seen_.insert(action.getObjGen()).second) return;
        PdfAction found{action.getKey("/S").getName().substr(1), {}};
        for (const char* key : {"/URI", "/JS", "/F"})
            if (action.getKey(key).isString()) found.target = action.getKey(key).getUTF8Value();
        actions_.push_back(std::move(found));
        Take(action.getKey("/Next"));
    }

    std::vector<PdfAction> actions_;

private:
    std::set<QPDFObjGen> seen_;
};

}  // namespace

std::vector<PdfAction> PdfActions(const std::filesystem::path& pdf) {
    QPDF file;
    file.processFile(pdf.c_str());
    ActionCollector collector;
    for (QPDFObjectHandle object : file.getAllObjects()) {
        if (!object.isDictionary()) continue;
        // Actions stand alone, or as what a link, an outline entry or the document does (/A,
        // /OpenAction), or what an event of a page, a field or an annotation does (/AA).
        if (object.getKey("/Type").isNameAndEquals("/Action")) collector.Take(object);
        collector.Take(object.getKey("/A"));
        collector.Take(object.getKey("/OpenAction"));
        if (QPDFObjectHandle events = object.getKey("/AA"); events.isDictionary())
            for (auto& [event, action] : events.ditems()) collector.Take(action);
    }
    return collector.actions_;
}

}  // namespace pw::test
