/*
 * Tests the Outlook access helpers against a simulated Outlook in a fresh profile. StartOutlook is
 * run over a matrix of ways to reach Outlook, version strings and explorer states. GetVersion is
 * checked for caching and for the error report it shows. GetFolderFromPath and GetFullFolderPath
 * are run on a small tree of stores, OpenOutlookExplorer has each step made to fail in turn, and
 * CreateObjectWithOutlook must choose between system and Outlook activation. Each test builds an
 * OutlookBed, starts the simulated Outlook, decides how the shared objects reach it and calls one
 * helper. It then checks the boxes and forms the scripted responder recorded, the terminations,
 * and the state left inside the simulated Outlook.
 */
#include <gtest/gtest.h>

#include <array>

#include "shared/OutlookAccess.h"
#include "tests/shared/OutlookBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

using forms::Form;
using test::OutlookBed;

// ---- StartOutlook ----

enum class Reach { AlreadySet, Running, Created, VersionedProgId, Nothing };

// One message box as the test compares it, copied out of the responder's record so that whole
// lists of boxes compare with the defaulted ==.
struct Box {
    std::string prompt;
    int style;
    std::string title;
    bool operator==(const Box&) const = default;
};

// Lets gtest print a mismatched box as title, style in brackets, then prompt.
void PrintTo(const Box& box, std::ostream* os) {
    *os << test::Quoted(box.title) << " [" << box.style << "] " << test::Quoted(box.prompt);
}

// Fields up to the marker set up a case; those after it state the expected outcome. The defaults
// describe success with a recent Outlook and one active explorer on the Inbox.
struct StartCase {
    const char* name;
    const Identity* identity;
    Reach reach;
    // A major version of 16 clears the version gate; the failing cases use 9.
    std::string version = "16.0.0.10000";
    int explorers = 1;
    bool explorerActive = true;
    // Passed to StartOutlook. NoExplorer shows it picks the folder that a newly added explorer
    // opens on.
    int folderType = outlook::olFolderInbox;
    // What follows.
    bool haveOutlook = true;
    // Every box StartOutlook shows, in order; empty when it succeeds silently.
    std::vector<Box> boxes = {};
    // How many times so.Terminate ran. The bed counts each call, and each call also releases the
    // namespace and the application.
    int terminations = 0;
    // Explorer count left in the simulated Outlook afterwards.
    int explorersAfter = 1;
    const char* activeFolder = "Inbox";  // nullptr: no active explorer
};

// The names must stay in the same order as the Reach enumerators because the enum value indexes
// them. at() throws if an enumerator is added without a name.
void PrintTo(const StartCase& c, std::ostream* os) {
    constexpr std::array reaches{"AlreadySet", "Running", "Created", "VersionedProgId", "Nothing"};
    *os << std::boolalpha << (c.identity->isProcessing() ? "Processing" : "AddIn") << " reach=" << reaches.at(static_cast<std::size_t>(c.reach))
        << " version=" << test::Quoted(c.version) << " explorers=" << c.explorers << " explorerActive=" << c.explorerActive
        << " folderType=" << c.folderType << " haveOutlook=" << c.haveOutlook << " boxes=" << c.boxes.size()
        << " terminations=" << c.terminations << " explorersAfter=" << c.explorersAfter << " activeFolder=" << test::Quoted(c.activeFolder);
}

class StartOutlookTest : public testing::TestWithParam<StartCase> {};

// The matrix checks which boxes appear, whether the run terminated, whether Outlook is held, how
// often activation created it, and which explorer ends up active on which folder.
TEST_P(StartOutlookTest, AttachesOrStartsGatesOnTheVersionAndMakesAWindowActive) {
    const auto& c = GetParam();
    OutlookBed w(*c.identity);
    // Two folders in one store let an explorer open on either the Inbox or the Calendar.
    w.MakeFolders({"Mailbox - Anna Berg/Inbox", "Mailbox - Anna Berg/Calendar"});
    outlook::SimOutlookOptions options;
    options.version = c.version;
    options.explorers = c.explorers;
    options.explorerActive = c.explorerActive;
    w.RunOutlook(options);
    int created = 0;
    // Counts each creation and returns the already-running simulated application. Whichever path
    // StartOutlook takes, it therefore ends up holding the same object as w.App().
    auto factory = [&] {
        ++created;
        return w.App();
    };
    // Each case opens exactly one way in: already stored in the shared objects, a running object,
    // creatable under the plain ProgID, creatable only under the versioned ProgID, or nothing at
    // all.
    switch (c.reach) {
        case Reach::AlreadySet: w.so.objOutlookApp = w.App(); break;
        case Reach::Running: w.activation.RegisterRunning("Outlook.Application", w.App()); break;
        case Reach::Created: w.activation.Register("Outlook.Application", factory); break;
        case Reach::VersionedProgId: w.activation.Register("Outlook.Application.12", factory); break;
        case Reach::Nothing: break;
    }

    StartOutlook(w.so, c.folderType);

    std::vector<Box> boxes;
    // Boxes are reduced to prompt, style and title so they compare against the case's list.
    for (const auto& box : w.responder.boxes) boxes.push_back({box.prompt, box.style, box.title});
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(w.terminations, c.terminations);
    // A run ended for want of Outlook has failed, whatever the message said.
    EXPECT_EQ(w.so.firstFailure.empty(), c.terminations == 0) << w.so.firstFailure;
    EXPECT_EQ(w.so.objOutlookApp != nullptr, c.haveOutlook);
    // Activation must create Outlook exactly once on the two creating paths and never on the
    // others.
    EXPECT_EQ(created, c.reach == Reach::Created || c.reach == Reach::VersionedProgId ? 1 : 0);
    // StartOutlook reports only through message boxes; it never shows a form.
    EXPECT_TRUE(w.responder.formsShown.empty());
    if (c.haveOutlook) {
        EXPECT_EQ(w.so.objOutlookApp, w.App());
        // The namespace stored beside the application must be its MAPI namespace.
        EXPECT_EQ(w.so.objNameSpace, w.App()->GetNamespace("MAPI"));
    }
    // Checked even when Outlook was given up: Terminate only drops the shared references, so the
    // simulated Outlook and its explorers are still there to inspect.
    auto explorers = w.App()->Explorers();
    EXPECT_EQ(explorers->Count(), c.explorersAfter);
    auto active = w.App()->ActiveExplorer();
    if (c.activeFolder) {
        ASSERT_TRUE(active);
        // The explorer left active must be the first one in the collection.
        EXPECT_EQ(active, explorers->Item(1));
        EXPECT_EQ(active->CurrentFolder()->Name(), c.activeFolder);
    } else {
        EXPECT_EQ(active, nullptr);
    }
}

const char kTooOld[] = "Outlook 2003 or later required to use this application!\r\n";

// Failure titles depend on the identity, add-in or processing. Version10Passes places the gate
// between 9 and 10. ExplorersButNoneActive expects the first of two existing explorers to be
// activated on its Inbox, with nothing added and the Calendar request unused. NoExplorer expects a
// new explorer opened on the Calendar.
INSTANTIATE_TEST_SUITE_P(
    Matrix, StartOutlookTest,
    testing::Values(
        // Already set: nothing is created and the version is not checked (9 would fail the gate).
        StartCase{.name = "AlreadySet", .identity = &AddInIdentity(), .reach = Reach::AlreadySet, .version = "9.0.0.1"},
        StartCase{.name = "RunningObject", .identity = &ProcessingIdentity(), .reach = Reach::Running},
        StartCase{.name = "Created", .identity = &AddInIdentity(), .reach = Reach::Created},
        StartCase{.name = "VersionedProgId", .identity = &ProcessingIdentity(), .reach = Reach::VersionedProgId},
        StartCase{.name = "AddInCannotReachOutlook", .identity = &AddInIdentity(), .reach = Reach::Nothing,
                  .haveOutlook = false, .boxes = {{"Error trying to start Outlook!", forms::vbOKOnly, "Parchwise"}},
                  .terminations = 1},
        StartCase{.name = "ProcessingCannotReachOutlook", .identity = &ProcessingIdentity(), .reach = Reach::Nothing,
                  .haveOutlook = false,
                  .boxes = {{"Error trying to start Outlook!", forms::vbOKOnly, "ParchwiseProcess"}},
                  .terminations = 1},
        StartCase{.name = "AddInVersion9", .identity = &AddInIdentity(), .reach = Reach::Created, .version = "9.0.0.2",
                  .haveOutlook = false,
                  .boxes = {{std::string(kTooOld) + "9", forms::vbCritical, "Parchwise for Outlook"}},
                  .terminations = 1},
        StartCase{.name = "ProcessingVersion9", .identity = &ProcessingIdentity(), .reach = Reach::Created,
                  .version = "9.0.0.2", .haveOutlook = false,
                  .boxes = {{std::string(kTooOld) + "9", forms::vbCritical, "Parchwise for Outlook (Process)"}},
                  .terminations = 1},
        StartCase{.name = "Version10Passes", .identity = &ProcessingIdentity(), .reach = Reach::Created,
                  .version = "10.0.0.1"},
        StartCase{.name = "NoExplorer", .identity = &AddInIdentity(), .reach = Reach::AlreadySet, .explorers = 0,
                  .folderType = outlook::olFolderCalendar, .activeFolder = "Calendar"},
        StartCase{.name = "ExplorersButNoneActive", .identity = &ProcessingIdentity(), .reach = Reach::Created,
                  .explorers = 2, .explorerActive = false, .folderType = outlook::olFolderCalendar,
                  .explorersAfter = 2}),
    ::pw::test::CaseName());

// ---- GetVersion ----

class GetVersionTest : public testing::Test {
protected:
    // Starts Outlook at version 14.0.0.4760 and stores it in the shared objects, so GetVersion
    // need not start it.
    GetVersionTest() {
        w.RunOutlook().SetVersion("14.0.0.4760");
        w.so.objOutlookApp = w.App();
    }
    OutlookBed w{AddInIdentity()};
};

// After the first read, the test changes the version and queues a failure on the Version property.
// A second result of 14 therefore proves the value came from the cache.
TEST_F(GetVersionTest, TheMajorVersionIsReadOnceAndCached) {
    EXPECT_EQ(GetVersion(w.so), 14);
    w.outlook->SetVersion("15.0.0.1");
    w.outlook->FailNext("Application.Version", Err(-2147023174, "The RPC server is unavailable."));
    EXPECT_EQ(GetVersion(w.so), 14);
    EXPECT_TRUE(w.responder.formsShown.empty());
    // Nothing read the version the second time: its queued failure is still waiting.
    EXPECT_THROW(w.App()->Version(), Err);
}

// With the stored application cleared, GetVersion must reach the running object under the plain
// ProgID, keep it in the shared objects and then read 14.
TEST_F(GetVersionTest, GetVersionStartsOutlookWhenThereIsNone) {
    w.so.objOutlookApp.reset();
    w.activation.RegisterRunning("Outlook.Application", w.App());
    EXPECT_EQ(GetVersion(w.so), 14);
    EXPECT_EQ(w.so.objOutlookApp, w.App());
}

struct UnreadableVersion {
    const char* name;
    const char* version;        // the text Outlook gives, or nullptr when reading it raises
    // The exception number the error report is expected to show.
    std::int32_t reportedNumber;
};

void PrintTo(const UnreadableVersion& c, std::ostream* os) {
    *os << "version=" << test::Quoted(c.version) << " reportedNumber=" << c.reportedNumber;
}

// Reuses GetVersionTest's running Outlook at 14, which each case then overrides or makes fail.
class UnreadableVersionTest : public GetVersionTest, public testing::WithParamInterface<UnreadableVersion> {};

// A version that cannot be read makes GetVersion return 0 and show one error report naming
// GetVersion and the number, and 0 is not cached. A later readable "16.0.0.10000" is read and
// cached as 16.
TEST_P(UnreadableVersionTest, IsReportedAsGetVersionAndNotCached) {
    if (GetParam().version) {
        w.outlook->SetVersion(GetParam().version);
    } else {
        w.outlook->FailNext("Application.Version", Err(-2147023174, "The RPC server is unavailable.", "Outlook"));
    }
    std::string report;
    // Keeps the report text when the error report form is shown.
    w.responder.onForm([&](Form& form) { report = form.control("txtReport").Text; });
    EXPECT_EQ(GetVersion(w.so), 0);
    EXPECT_EQ(w.responder.formsShown.size(), 1u);
    EXPECT_NE(report.find("In Function: GetVersion\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Exception Number: " + std::to_string(GetParam().reportedNumber) + "\r\n"), std::string::npos)
        << report;
    EXPECT_EQ(w.so.cachedOutlookVersion, 0);

    w.outlook->SetVersion("16.0.0.10000");
    EXPECT_EQ(GetVersion(w.so), 16);
    EXPECT_EQ(w.so.cachedOutlookVersion, 16);
}

// "16" has no point and "sixteen.0" is not numeric, so both give TypeMismatch; 70000 gives
// Overflow; a raising read reports the number it raised.
INSTANTIATE_TEST_SUITE_P(Versions, UnreadableVersionTest,
                         testing::Values(UnreadableVersion{"ReadingRaises", nullptr, -2147023174},
                                         UnreadableVersion{"NoPoint", "16", errnum::TypeMismatch},
                                         UnreadableVersion{"NotANumber", "sixteen.0", errnum::TypeMismatch},
                                         UnreadableVersion{"TooLarge", "70000.0", errnum::Overflow}),
                         ::pw::test::CaseName());

// ---- Folder paths ----

class FolderPathTest : public testing::Test {
protected:
    // The stores are "Mailbox - Sales Desk" (the default), "Archive", "Public Folders" and
    // "Mailbox - salesdesk". "Archive" is also a folder inside the default store, which lets the
    // path walk stop early. The bare-name store lets a mailbox name resolve.
    FolderPathTest() {
        w.MakeFolders({"Mailbox - Sales Desk/Inbox/Orders", "Mailbox - Sales Desk/Archive/Sub", "Archive/2019",
                       "Public Folders/Projects", "Mailbox - salesdesk/Inbox"});
        outlook::SimOutlookOptions options;
        options.defaultStore = "Mailbox - Sales Desk";
        w.RunOutlook(options);
        w.so.objOutlookApp = w.App();
        w.so.objNameSpace = w.App()->GetNamespace("MAPI");
    }

    // Walks down by name from the namespace's top-level folders and returns the last folder
    // reached. Every name must exist; an empty list returns null.
    std::shared_ptr<outlook::Folder> At(std::initializer_list<std::string> names) const {
        auto folders = w.so.objNameSpace->Folders();
        std::shared_ptr<outlook::Folder> folder;
        for (const auto& name : names) {
            folder = folders->Item(name);
            folders = folder->Folders();
        }
        return folder;
    }

    OutlookBed w{AddInIdentity()};
};

struct PathCase {
    const char* name;
    const char* path;
    // Compared against the found folder's own FolderPath, so the simulation, not the test, decides
    // its spelling.
    const char* found;  // FolderPath of the folder found, or nullptr for nothing
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << "path=" << test::Quoted(c.path) << " found=" << test::Quoted(c.found); }

class GetFolderFromPathTest : public FolderPathTest, public testing::WithParamInterface<PathCase> {};

// Each path either resolves or gives null. No box or form may appear either way, so a failed
// lookup stays silent.
TEST_P(GetFolderFromPathTest, ResolvesPathsAndMailboxNames) {
    auto folder = GetFolderFromPath(w.so, GetParam().path);
    if (GetParam().found) {
        ASSERT_TRUE(folder) << GetParam().path;
        EXPECT_EQ(folder->FolderPath(), GetParam().found);
    } else {
        EXPECT_EQ(folder, nullptr) << GetParam().path;
    }
    EXPECT_TRUE(w.responder.boxes.empty());
    EXPECT_TRUE(w.responder.formsShown.empty());
}

// In the C++ literals "\\\\" is two backslashes, which begins an absolute path at a store name. A
// bare "salesdesk" resolves to the Inbox of "Mailbox - salesdesk". Relative paths, a trailing
// backslash, empty text and blanks give null.
INSTANTIATE_TEST_SUITE_P(
    Paths, GetFolderFromPathTest,
    testing::Values(PathCase{"SubFolder", "\\\\Mailbox - Sales Desk\\Inbox\\Orders", "\\\\Mailbox - Sales Desk\\Inbox\\Orders"},
                    PathCase{"Folder", "\\\\Mailbox - Sales Desk\\Inbox", "\\\\Mailbox - Sales Desk\\Inbox"},
                    PathCase{"Store", "\\\\Mailbox - Sales Desk", "\\\\Mailbox - Sales Desk"},
                    PathCase{"PublicFolders", "\\\\Public Folders", "\\\\Public Folders"},
                    PathCase{"MailboxName", "salesdesk", "\\\\Mailbox - salesdesk\\Inbox"},
                    PathCase{"RelativePath", "Inbox\\Orders", nullptr},
                    PathCase{"TrailingBackslash", "\\\\Mailbox - Sales Desk\\Inbox\\", nullptr},
                    PathCase{"MissingFolder", "\\\\Mailbox - Sales Desk\\Inbox\\Missing", nullptr},
                    PathCase{"MissingStore", "\\\\Nowhere\\Inbox", nullptr},
                    PathCase{"UnknownName", "nobody", nullptr},
                    PathCase{"Empty", "", nullptr},
                    PathCase{"Blanks", "   ", nullptr}),
                         ::pw::test::CaseName());

// Paths are built upward from the folder, each level joined with a backslash, under a leading
// double backslash.
TEST_F(FolderPathTest, GetFullFolderPathWalksUpToTheFirstStoreName) {
    const auto& ns = w.so.objNameSpace;
    EXPECT_EQ(GetFullFolderPath(At({"Mailbox - Sales Desk", "Inbox", "Orders"}), ns),
              "\\\\Mailbox - Sales Desk\\Inbox\\Orders");
    EXPECT_EQ(GetFullFolderPath(At({"Public Folders", "Projects"}), ns), "\\\\Public Folders\\Projects");
    // A top-level folder has no parent folder: it is named alone.
    EXPECT_EQ(GetFullFolderPath(At({"Mailbox - Sales Desk"}), ns), "\\\\Mailbox - Sales Desk");
    // The walk stops at the first folder named like any store, here the folder Archive.
    EXPECT_EQ(GetFullFolderPath(At({"Mailbox - Sales Desk", "Archive", "Sub"}), ns), "\\\\Archive\\Sub");
    // A null folder gives an empty path rather than failing.
    EXPECT_EQ(GetFullFolderPath(nullptr, ns), "");
}

// Round trip: the full path of each folder, including Archive/2019 inside the store named Archive,
// must resolve back to that same folder.
TEST_F(FolderPathTest, AFullPathLeadsBackToItsFolder) {
    for (auto folder : {At({"Mailbox - Sales Desk", "Inbox", "Orders"}), At({"Public Folders"}), At({"Archive", "2019"})})
        EXPECT_EQ(GetFolderFromPath(w.so, GetFullFolderPath(folder, w.so.objNameSpace)), folder);
}

// ---- OpenOutlookExplorer ----

class OpenOutlookExplorerTest : public testing::Test {
protected:
    // Builds two folders and the given number of explorers, and stores the application but not the
    // namespace, so OpenOutlookExplorer must fetch the namespace itself.
    void Run(int explorers) {
        w.MakeFolders({"Mailbox - Anna Berg/Inbox", "Mailbox - Anna Berg/Calendar"});
        outlook::SimOutlookOptions options;
        options.explorers = explorers;
        w.RunOutlook(options);
        w.so.objOutlookApp = w.App();
    }
    OutlookBed w{AddInIdentity()};
};

// With no explorer, one is added on the requested default folder and made active, and no box is
// shown.
TEST_F(OpenOutlookExplorerTest, AddsAndDisplaysAnExplorerWhenThereIsNone) {
    Run(0);
    OpenOutlookExplorer(w.so, outlook::olFolderCalendar);
    EXPECT_EQ(w.so.objNameSpace, w.App()->GetNamespace("MAPI"));
    ASSERT_EQ(w.App()->Explorers()->Count(), 1);
    auto active = w.App()->ActiveExplorer();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->CurrentFolder()->Name(), "Calendar");
    EXPECT_TRUE(w.responder.boxes.empty());
}

TEST_F(OpenOutlookExplorerTest, LeavesOutlookAloneWhenItHasAnExplorer) {
    Run(1);
    OpenOutlookExplorer(w.so, outlook::olFolderCalendar);
    EXPECT_EQ(w.App()->Explorers()->Count(), 1);
    // The existing explorer keeps its Inbox; the Calendar request is not applied to it.
    EXPECT_EQ(w.App()->ActiveExplorer()->CurrentFolder()->Name(), "Inbox");
    EXPECT_TRUE(w.responder.boxes.empty());
}

// member names the simulated call, as Object.Member, that fails once with Access is denied.
// number, description and statement are what the single box reports about the last failing step.
struct FailingStep {
    const char* name;
    const char* member;
    int explorers;
    std::int32_t number;        // of the last error
    const char* description;
    int statement;              // of the last failing step
    int explorersAfter;
};

void PrintTo(const FailingStep& c, std::ostream* os) {
    *os << "member=" << test::Quoted(c.member) << " explorers=" << c.explorers << " number=" << c.number
        << " description=" << test::Quoted(c.description) << " statement=" << c.statement << " explorersAfter=" << c.explorersAfter;
}

class OpenOutlookExplorerFailureTest : public OpenOutlookExplorerTest, public testing::WithParamInterface<FailingStep> {};

// Only one box appears even when one failure makes later steps fail too. It carries the number,
// description and statement of the last step that failed.
TEST_P(OpenOutlookExplorerFailureTest, ShowsTheLastFailingStep) {
    const auto& c = GetParam();
    Run(c.explorers);
    w.outlook->FailNext(c.member, Err(-2147024891, "Access is denied.", "Outlook"));
    OpenOutlookExplorer(w.so, outlook::olFolderCalendar);
    ASSERT_EQ(w.responder.boxes.size(), 1u);
    // Prompt layout: two fixed lines, then number, description and statement, each separated by
    // CRLF.
    EXPECT_EQ(w.responder.boxes[0].prompt,
              "Can't access Outlook API!\r\nNot adequate permission over the folder/items!\r\n" +
                  std::to_string(c.number) + "\r\n" + c.description + "\r\n" + std::to_string(c.statement));
    EXPECT_EQ(w.responder.boxes[0].style, forms::vbCritical);
    EXPECT_EQ(w.responder.boxes[0].title, "Parchwise for Outlook");
    EXPECT_EQ(w.App()->Explorers()->Count(), c.explorersAfter);
}

const char kNotSet[] = "Object variable or With block variable not set";

// A failing GetDefaultFolder or Explorers.Add leaves nothing to display, so the box reports
// ObjectNotSet at 110. A failing GetNamespace stops before an explorer is added, while a failing
// Display still leaves the added explorer.
INSTANTIATE_TEST_SUITE_P(
    Steps, OpenOutlookExplorerFailureTest,
    testing::Values(
        FailingStep{"GetNamespace", "Application.GetNamespace", 1, -2147024891, "Access is denied.", 60, 1},
        // A failing count lets the steps below it run, as the original's error resumption did.
        FailingStep{"ExplorerCount", "Explorers.Count", 1, -2147024891, "Access is denied.", 80, 2},
        FailingStep{"GetDefaultFolder", "NameSpace.GetDefaultFolder", 0, errnum::ObjectNotSet, kNotSet, 110, 0},
        FailingStep{"ExplorersAdd", "Explorers.Add", 0, errnum::ObjectNotSet, kNotSet, 110, 0},
        FailingStep{"Display", "Explorer.Display", 0, -2147024891, "Access is denied.", 110, 1}),
    ::pw::test::CaseName());

// ---- CreateObjectWithOutlook ----

struct Thing final : com::Object {};

// outlookFirst is the flag passed in. outlookSet decides whether the shared objects hold Outlook.
// systemHasIt registers the ProgID with system activation, and outlookHasIt registers it with the
// activation that Outlook's own CreateObject reaches.
struct CreateCase {
    const char* name;
    bool outlookFirst;
    bool outlookSet;
    bool systemHasIt;
    bool outlookHasIt;
    enum { None, System, Outlook } expected;
};

void PrintTo(const CreateCase& c, std::ostream* os) {
    // Indexed by the unnamed enum's value, so the order must match None, System, Outlook.
    constexpr std::array expectations{"None", "System", "Outlook"};
    *os << std::boolalpha << "outlookFirst=" << c.outlookFirst << " outlookSet=" << c.outlookSet << " systemHasIt=" << c.systemHasIt
        << " outlookHasIt=" << c.outlookHasIt << " expected=" << expectations.at(c.expected);
}

class CreateObjectWithOutlookTest : public testing::TestWithParam<CreateCase> {};

// Two distinct objects are registered, so pointer equality shows which source created the result.
TEST_P(CreateObjectWithOutlookTest, TriesTheOrderTheFlagAsks) {
    const auto& c = GetParam();
    OutlookBed w(AddInIdentity());
    w.RunOutlook();
    if (c.outlookSet) w.so.objOutlookApp = w.App();
    auto fromSystem = std::make_shared<Thing>();
    auto fromOutlook = std::make_shared<Thing>();
    if (c.systemHasIt) w.activation.Register("Parchwise.Thing", [&] { return fromSystem; });
    if (c.outlookHasIt) w.outlookActivation.Register("Parchwise.Thing", [&] { return fromOutlook; });

    const auto object = CreateObjectWithOutlook(w.so, "Parchwise.Thing", c.outlookFirst);

    const com::ObjectPtr expected = c.expected == CreateCase::System    ? com::ObjectPtr(fromSystem)
                                    : c.expected == CreateCase::Outlook ? com::ObjectPtr(fromOutlook)
                                                                        : nullptr;
    EXPECT_EQ(object, expected);
    EXPECT_TRUE(w.responder.boxes.empty());
}

// Direct-first tries the system, then Outlook only when Outlook is set. Outlook-first falls back
// to the system only when Outlook is set; without Outlook it gives nothing, even though the system
// has the ProgID.
INSTANTIATE_TEST_SUITE_P(
    Flags, CreateObjectWithOutlookTest,
    testing::Values(CreateCase{"DirectFirst", false, true, true, true, CreateCase::System},
                    CreateCase{"DirectThenOutlook", false, true, false, true, CreateCase::Outlook},
                    CreateCase{"DirectWithoutOutlook", false, false, true, true, CreateCase::System},
                    CreateCase{"DirectNowhere", false, false, false, true, CreateCase::None},
                    CreateCase{"OutlookFirst", true, true, true, true, CreateCase::Outlook},
                    CreateCase{"OutlookThenDirect", true, true, true, false, CreateCase::System},
                    CreateCase{"OutlookFirstWithoutOutlook", true, false, true, true, CreateCase::None},
                    CreateCase{"OutlookFirstNowhere", true, true, false, false, CreateCase::None}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
