#include "tests/support/ScriptedWord.h"

#include <filesystem>
#include <fstream>

#include "platform/office/WordErrors.h"

namespace pw::test {

namespace {

// What every scripted object shares: the script and the instance it belongs to.
struct Part {
    ScriptedWord& word;
    int instance;
    void Enter(const std::string& member, const std::string& arguments = {}) const {
        word.Enter(instance, member, arguments);
    }
};

class ScriptedLinkFormat final : public word::LinkFormat {
public:
    explicit ScriptedLinkFormat(Part part) : part_(part) {}
    void SetSavePictureWithDocument(bool save) override {
        part_.Enter("LinkFormat.SavePictureWithDocument", save ? "true" : "false");
    }
    void BreakLink() override { part_.Enter("LinkFormat.BreakLink"); }

private:
    Part part_;
};

class ScriptedField final : public word::Field {
public:
    ScriptedField(Part part, int type) : part_(part), type_(type) {}
    int Type() const override {
        part_.Enter("Field.Type");
        return type_;
    }
    std::shared_ptr<word::LinkFormat> LinkFormat() override {
        part_.Enter("Field.LinkFormat");
        return std::make_shared<ScriptedLinkFormat>(part_);
    }

private:
    Part part_;
    int type_;
};

// Fields and Shapes: a fixed list whose calls are recorded under the collection's name.
template <class Interface, class Element>
class ScriptedCollection final : public Interface {
public:
    ScriptedCollection(Part part, std::string name, std::vector<std::shared_ptr<Element>> items)
        : part_(part), name_(std::move(name)), items_(std::move(items)) {}
    int Count() const override {
        part_.Enter(name_ + ".Count");
        return static_cast<int>(items_.size());
    }
    std::shared_ptr<Element> Item(int index) const override {
        part_.Enter(name_ + ".Item", std::to_string(index));
        if (index < 1 || index > static_cast<int>(items_.size())) throw word::NoSuchMember(index);
        return items_[static_cast<std::size_t>(index - 1)];
    }

private:
    Part part_;
    std::string name_;
    std::vector<std::shared_ptr<Element>> items_;
};

class ScriptedShape final : public word::Shape {
public:
    ScriptedShape(Part part, bool linked) : part_(part), linked_(linked) {}
    std::shared_ptr<word::LinkFormat> LinkFormat() override {
        part_.Enter("Shape.LinkFormat");
        return linked_ ? std::make_shared<ScriptedLinkFormat>(part_) : nullptr;
    }

private:
    Part part_;
    bool linked_;
};

class ScriptedPageSetup final : public word::PageSetup {
public:
    explicit ScriptedPageSetup(Part part) : part_(part) {}
    void SetPaperSize(int paperSize) override { part_.Enter("PageSetup.PaperSize", std::to_string(paperSize)); }
    void SetOrientation(int orientation) override {
        part_.Enter("PageSetup.Orientation", std::to_string(orientation));
    }

private:
    Part part_;
};

class ScriptedDocument final : public word::Document {
public:
    ScriptedDocument(Part part, std::string sourceName) : part_(part), sourceName_(std::move(sourceName)) {}
    std::shared_ptr<word::PageSetup> PageSetup() override {
        part_.Enter("Document.PageSetup");
        return std::make_shared<ScriptedPageSetup>(part_);
    }
    std::shared_ptr<word::Fields> Fields() override {
        part_.Enter("Document.Fields");
        std::vector<std::shared_ptr<word::Field>> items;
        for (int i = 0; i < part_.word.pictureFields; ++i)
            items.push_back(std::make_shared<ScriptedField>(part_, word::wdFieldIncludePicture));
        // A hyperlink field: no picture to embed.
        for (int i = 0; i < part_.word.otherFields; ++i) items.push_back(std::make_shared<ScriptedField>(part_, 88));
        return std::make_shared<ScriptedCollection<word::Fields, word::Field>>(part_, "Fields", std::move(items));
    }
    std::shared_ptr<word::Shapes> Shapes() override {
        part_.Enter("Document.Shapes");
        std::vector<std::shared_ptr<word::Shape>> items;
        for (int i = 0; i < part_.word.linkedShapes; ++i) items.push_back(std::make_shared<ScriptedShape>(part_, true));
        for (int i = 0; i < part_.word.plainShapes; ++i) items.push_back(std::make_shared<ScriptedShape>(part_, false));
        return std::make_shared<ScriptedCollection<word::Shapes, word::Shape>>(part_, "Shapes", std::move(items));
    }
    void UndoClear() override { part_.Enter("Document.UndoClear"); }
    void SaveAs(const std::string& FileName, int FileFormat) override {
        try {
            part_.Enter("Document.SaveAs", FileName + " " + std::to_string(FileFormat));
        } catch (...) {
            if (part_.word.writeEvenWhenFailing && !part_.word.IsDead(part_.instance)) Write(FileName, FileFormat);
            throw;
        }
        if (part_.word.writeOnSave) Write(FileName, FileFormat);
        if (part_.word.onSave) part_.word.onSave(sourceName_);
    }
    void Close(int SaveChanges) override { part_.Enter("Document.Close", std::to_string(SaveChanges)); }

private:
    void Write(const std::string& path, int format) const {
        if (part_.word.noOutputFor.contains(sourceName_)) return;
        std::ofstream(path, std::ios::binary) << ScriptedWord::SavedContent(sourceName_, format);
        part_.word.written.push_back(path);
    }
    Part part_;
    std::string sourceName_;
};

class ScriptedDocuments final : public word::Documents {
public:
    explicit ScriptedDocuments(Part part) : part_(part) {}
    std::shared_ptr<word::Document> Open(const std::string& FileName) override {
        part_.Enter("Documents.Open", FileName);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(FileName, ec))
            throw Err(word::wderr::FileNotFound, "This file could not be found.", "Microsoft Word");
        return std::make_shared<ScriptedDocument>(part_, std::filesystem::path(FileName).filename().string());
    }

private:
    Part part_;
};

class ScriptedApplication final : public word::Application {
public:
    explicit ScriptedApplication(Part part) : part_(part) {}
    void SetVisible(bool visible) override { part_.Enter("Application.Visible", visible ? "true" : "false"); }
    std::string Version() override {
        part_.Enter("Application.Version");
        return part_.word.version;
    }
    std::shared_ptr<word::Documents> Documents() override {
        part_.Enter("Application.Documents");
        return std::make_shared<ScriptedDocuments>(part_);
    }
    void Quit(int SaveChanges) override {
        part_.Enter("Application.Quit", std::to_string(SaveChanges));
        if (part_.word.onQuit) part_.word.onQuit();
        part_.word.Kill(part_.instance);
    }

private:
    Part part_;
};

}  // namespace

const std::vector<std::string>& ScriptedWord::ProgIds() {
    static const std::vector<std::string> ids{"Word.Application.14", "Word.Application.12", "Word.Application"};
    return ids;
}

void ScriptedWord::RegisterWith(com::Activation& activation) {
    for (const auto& progId : ProgIds()) {
        activation.Register(progId, [this] {
            return std::make_shared<ScriptedApplication>(Part{*this, Create()});
        });
    }
}

int ScriptedWord::Create() { return ++made_; }

std::string ScriptedWord::SavedContent(const std::string& sourceName, int format) {
    return sourceName + " saved in format " + std::to_string(format) + "\n";
}

void ScriptedWord::FailNext(const std::string& member, Err err) { failures_[member].push_back(std::move(err)); }

void ScriptedWord::Enter(int instance, const std::string& member, const std::string& arguments) {
    calls_.push_back({instance, member, arguments});
    if (dead_.contains(instance)) throw word::Disconnected(member);
    auto it = failures_.find(member);
    if (it != failures_.end() && !it->second.empty()) {
        Err err = std::move(it->second.front());
        it->second.pop_front();
        throw err;
    }
}

std::vector<std::string> ScriptedWord::ArgumentsOf(const std::string& member) const {
    std::vector<std::string> found;
    for (const auto& call : calls_)
        if (call.member == member) found.push_back(call.arguments);
    return found;
}

std::vector<std::string> ScriptedWord::Trace(std::initializer_list<std::string> members) const {
    std::vector<std::string> found;
    for (const auto& call : calls_) {
        for (const auto& member : members) {
            if (call.member != member) continue;
            found.push_back(call.arguments.empty() ? call.member : call.member + " " + call.arguments);
        }
    }
    return found;
}

}  // namespace pw::test
