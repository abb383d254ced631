// A scripted Word: instances made through activation, every call recorded, faults injected by member.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/core/Err.h"
#include "platform/office/Word.h"

namespace pw::test {

// Each creation through the registered ProgIDs makes a new instance, numbered from 1. Members are
// recorded under "Interface.Member" names ("Document.SaveAs", "PageSetup.PaperSize"); property
// setters are recorded under the property's name. An opened document holds the pictures the
// members below describe.
class ScriptedWord {
public:
    struct Call {
        int instance;
        std::string member;
        std::string arguments;  // the values, separated by single spaces
        bool operator==(const Call&) const = default;
    };

    // "Word.Application.14", "Word.Application.12" and "Word.Application".
    static const std::vector<std::string>& ProgIds();
    void RegisterWith(com::Activation& activation);

    // The next call of `member` raises `err` (several queue up, one per call); "Documents.Open",
    // "Document.SaveAs", "Application.Version", "PageSetup.PaperSize", "LinkFormat.BreakLink", ...
    void FailNext(const std::string& member, Err err);

    // The instance ends as if closed from outside: every later call on it raises.
    void Kill(int instance) { dead_.insert(instance); }
    bool IsDead(int instance) const { return dead_.contains(instance); }
    int instancesMade() const { return made_; }

    // The arguments of every call of `member`, in order.
    std::vector<std::string> ArgumentsOf(const std::string& member) const;
    // "Member arguments" for the calls of the given members, in the order they came.
    std::vector<std::string> Trace(std::initializer_list<std::string> members) const;

    // What Application.Version gives.
    std::string version = "14.0";
    // SaveAs writes a small file at its path (SavedContent) when it does not fail, and also when it
    // fails if `writeEvenWhenFailing` is set (Word may raise after writing); never for a document
    // opened from a file named in `noOutputFor`. `written` holds the paths it wrote, in order.
    bool writeOnSave = true;
    bool writeEvenWhenFailing = false;
    std::set<std::string> noOutputFor;
    std::vector<std::string> written;
    static std::string SavedContent(const std::string& sourceName, int format);
    // Each opened document: linked picture fields, fields of another type, linked shapes and shapes
    // without a link.
    int pictureFields = 1;
    int otherFields = 1;
    int linkedShapes = 1;
    int plainShapes = 1;
    // Runs when Quit is called, before the instance ends.
    std::function<void()> onQuit;
    // Runs after each SaveAs that did not raise, with the file name of the document's source.
    std::function<void(const std::string& sourceName)> onSave;

    std::vector<Call> calls_;

    // For the scripted objects: records the call, then raises a scripted fault or the dead
    // instance's disconnection.
    void Enter(int instance, const std::string& member, const std::string& arguments = {});
    int Create();

private:
    std::map<std::string, std::deque<Err>> failures_;
    std::set<int> dead_;
    int made_ = 0;
};

}  // namespace pw::test
