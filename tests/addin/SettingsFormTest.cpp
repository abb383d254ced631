/*
 * Exercises the settings dialog as a user would. Each test seeds stored options through the
 * DialogBed and calls StartSettings to reload them. It then opens a SettingsForm modally, works
 * its controls in a callback that runs while the form is shown, and afterwards checks the stored
 * values, the shared settings object and any error report. Parameterised suites cover how
 * paper-size list positions map to codes, the option-button groups, the two ways of leaving
 * without saving, and stored values that no control can show as they are.
 */
#include "addin/SettingsForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "addin/PaperSizeList.h"
#include "shared/OutlookAccess.h"
#include "tests/addin/DialogBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

using Field = std::int16_t cSettings::*;

// All nine check boxes of the dialog; with an empty registry only chkExportAttachmentsToPDF,
// chkOutputSubFolder and chkIgnoreStylesInAttachment open ticked.
const char* const kCheckBoxes[] = {"chkOutputAttachments", "chkExcludeInlineImages",   "chkExcludeHiddenAttachments",
                                   "chkOverwriteFiles",    "chkExcludeAutoDocuments",  "chkExportAttachmentsToPDF",
                                   "chkOutputSubFolder",   "chkExcludeAttachmentPDFs", "chkIgnoreStylesInAttachment"};
// Enabled only while chkOutputAttachments holds a non-zero value, whether that is 1, -1 or the
// grayed 2.
const char* const kUnderOutputAttachments[] = {"chkExcludeInlineImages", "chkExcludeHiddenAttachments",
                                               "chkOverwriteFiles", "chkExcludeAutoDocuments"};
// Enabled only while chkExportAttachmentsToPDF is ticked; chkIgnoreStylesInAttachment sits outside
// this group and stays enabled, which the tests check separately.
const char* const kUnderExportToPdf[] = {"optAttachmentsPDF(0)", "optAttachmentsPDF(1)", "optAttachmentsPDF(2)",
                                         "chkExcludeAttachmentPDFs", "chkOutputSubFolder"};

// Every stored option, as the registry holds it.
const char* const kOptionValues[] = {"PaperSize",
                                     "Orientation",
                                     "SaveAttachments",
                                     "ExcludeInlineImages",
                                     "ExcludeHiddenAttachments",
                                     "OutputToSubFolder",
                                     "intOverwriteAttachments",
                                     "ExcludeAttachmentsOutputForAuto",
                                     "intAppendPDFOption",
                                     "intExportAttachmentsToPDF",
                                     "intAttachmentsPDF",
                                     "intExcludeAttachmentPDFs",
                                     "intIgnoreStylesInHTMLAttachment"};

// Gives the text of the selected entry, or "(none)" for any index outside the list, so a cleared
// selection (-1) compares as a plain string instead of reading past the vector.
std::string Shown(const forms::Control& combo) {
    if (combo.ListIndex < 0 || combo.ListIndex >= static_cast<int>(combo.List.size())) return "(none)";
    return combo.List[static_cast<std::size_t>(combo.ListIndex)];
}

class SettingsFormTest : public testing::Test {
protected:
    // Shows the dialog modally as the ribbon does; `user` works it while it is open.
    void Open(std::function<void(SettingsForm&)> user) {
        // The responder is handed the fixture's own form rather than the generic forms::Form, so
        // callbacks can use SettingsForm accessors such as optOrientation().
        bed.responder.onForm([&](forms::Form&) { user(form); });
        ShowFormModal(form);
    }

    // Reads each of the thirteen stored option values, so a single map comparison also catches a
    // write to an option the test never touched.
    std::map<std::string, std::string> StoredOptions() {
        std::map<std::string, std::string> stored;
        for (const char* name : kOptionValues) stored[name] = bed.Stored(name);
        return stored;
    }

    // Declared before form on purpose: members are built in declaration order, so bed.so exists
    // when form is constructed from it.
    test::DialogBed bed;
    SettingsForm form{bed.so};
};

// With nothing stored, the dialog must show the built-in defaults. Closing it through the close
// box must leave the store untouched.
TEST_F(SettingsFormTest, AnEmptyRegistryOpensWithTheDefaults) {
    Open([](SettingsForm& f) {
        EXPECT_EQ(f.Caption, "Settings");
        EXPECT_EQ(f.control("cboPaperSize").List,
                  (std::vector<std::string>{"Letter", "Tabloid", "Ledger", "Legal", "Executive", "A3", "A4", "11 x 17",
                                            "10 x 14"}));
        EXPECT_EQ(Shown(f.control("cboPaperSize")), "Letter");
        EXPECT_EQ(f.optOrientation().Selected(), 0);
        EXPECT_EQ(f.OptionAppend().Selected(), 0);
        EXPECT_EQ(f.optAttachmentsPDF().Selected(), 0);
        // Three boxes default to ticked; every other box in kCheckBoxes must read 0.
        for (const char* name : kCheckBoxes) {
            const bool ticked = std::string(name) == "chkExportAttachmentsToPDF" ||
                                std::string(name) == "chkOutputSubFolder" ||
                                std::string(name) == "chkIgnoreStylesInAttachment";
            EXPECT_EQ(f.control(name).Value, ticked ? 1 : 0) << name;
        }
        for (const char* name : kUnderOutputAttachments) EXPECT_FALSE(f.control(name).Enabled) << name;
        for (const char* name : kUnderExportToPdf) EXPECT_TRUE(f.control(name).Enabled) << name;
        EXPECT_TRUE(f.control("chkIgnoreStylesInAttachment").Enabled);
    });
    EXPECT_FALSE(bed.reported());
    EXPECT_FALSE(form.Loaded());  // the close box ended it
    EXPECT_TRUE(bed.nothingStored());
}

// chkOutputAttachments comes first in kCheckBoxes, so it is ticked before the clicks on the four
// boxes under it arrive; those boxes are therefore enabled and take the clicks.
TEST_F(SettingsFormTest, SaveStoresEveryControlAndUnloads) {
    Open([](SettingsForm& f) {
        f.control("cboPaperSize").ListIndex = 6;  // A4
        f.control("optOrientation(1)").Click();
        // Every box turns over but the one that keeps the attachment modes open to a click.
        for (const char* name : kCheckBoxes)
            if (std::string(name) != "chkExportAttachmentsToPDF") f.control(name).Click();
        f.control("optAttachmentsPDF(1)").Click();
        f.control("OptionAppend(1)").Click();
        f.control("cmdSave").Click();
        EXPECT_FALSE(f.Loaded());
    });
    // List index 6 is stored as code "7", which is the seventh entry of the table in PaperCases.
    // The two boxes that default to ticked turn over to "0", and intExportAttachmentsToPDF stays
    // "1" because it was skipped.
    const std::map<std::string, std::string> expected{
        {"PaperSize", "7"},
        {"Orientation", "1"},
        {"SaveAttachments", "1"},
        {"ExcludeInlineImages", "1"},
        {"ExcludeHiddenAttachments", "1"},
        {"OutputToSubFolder", "0"},
        {"intOverwriteAttachments", "1"},
        {"ExcludeAttachmentsOutputForAuto", "1"},
        {"intAppendPDFOption", "1"},
        {"intExportAttachmentsToPDF", "1"},
        {"intAttachmentsPDF", "1"},
        {"intExcludeAttachmentPDFs", "1"},
        {"intIgnoreStylesInHTMLAttachment", "0"},
    };
    EXPECT_EQ(StoredOptions(), expected);
    EXPECT_EQ(bed.so.objSettings->intPaperSize, 7);  // the add-in's own object has them at once
    EXPECT_EQ(bed.so.objSettings->intAttachmentsPDF, 1);
    EXPECT_FALSE(bed.reported());
}

// One row of kPaperSizeList, paired with the code that Save must write for it.
struct PaperCase {
    int listIndex;
    std::string name;
    std::string code;
};

// Lets gtest print the entry name instead of raw bytes when a parameterised case fails.
void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class PaperSizeTest : public SettingsFormTest, public testing::WithParamInterface<PaperCase> {};

// Saves one entry and then rebuilds both the settings and a fresh form from the store. The entry
// shown on the second open must therefore come from the stored code, not from in-memory state.
TEST_P(PaperSizeTest, TheChosenEntryIsStoredAsItsCodeAndShownAgainAfterARestart) {
    Open([](SettingsForm& f) {
        f.control("cboPaperSize").ListIndex = GetParam().listIndex;
        f.control("cmdSave").Click();
    });
    EXPECT_EQ(bed.Stored("PaperSize"), GetParam().code);

    bed.StartSettings();
    SettingsForm reopened(bed.so);
    bed.responder.onForm([](forms::Form& f) { EXPECT_EQ(Shown(f.control("cboPaperSize")), GetParam().name); });
    ShowFormModal(reopened);
    // Two shown forms prove that the second callback, and its assertion, actually ran.
    EXPECT_EQ(bed.responder.formsShown.size(), 2u);
}

// codes is indexed by position in kPaperSizeList, so it needs one code per list entry, in the same
// order. For example, index 6 pairs with "7" and index 8 with "0".
std::vector<PaperCase> PaperCases() {
    const std::vector<std::string> codes{"2", "23", "19", "4", "5", "6", "7", "1", "0"};
    std::vector<PaperCase> cases;
    for (std::size_t i = 0; i < kPaperSizeList.size(); ++i)
        cases.push_back({static_cast<int>(i), std::string(kPaperSizeList[i].name), codes[i]});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Entries, PaperSizeTest, testing::ValuesIn(PaperCases()),
                         [](const testing::TestParamInfo<PaperCase>& info) {
                             // gtest test names accept only letters, digits and underscores, so
                             // every other character is dropped; "11 x 17" becomes "Paper11x17".
                             std::string name;
                             for (char c : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return "Paper" + name;
                         });

TEST(PaperSizeListTest, ACodeWithoutAnEntryShowsAsLetterAndNoSelectionGivesNoCode) {
    // Codes 3, 8, -1 and 32767 have no entry and fall back to index 0, which is Letter. Code 2 is
    // Letter's own code and lands there too.
    for (std::int16_t code : {3, 8, -1, 2, 32767}) EXPECT_EQ(fncListIndexFromPaperSize(code), 0) << code;
    // Code 0 belongs to the last entry, so 0 is a real paper code and cannot serve as a "no entry"
    // marker.
    EXPECT_EQ(fncListIndexFromPaperSize(0), 8);
    EXPECT_EQ(fncPaperSizeFromList(8), std::optional<std::int16_t>(0));
    // Only indexes 0 through 8 give a code; -1 (no selection) and 9 give nullopt.
    EXPECT_EQ(fncPaperSizeFromList(-1), std::nullopt);
    EXPECT_EQ(fncPaperSizeFromList(9), std::nullopt);
}

// With no entry selected, fncPaperSizeFromList yields nothing. Save then keeps the stored "7" both
// in the store and in the settings object.
TEST_F(SettingsFormTest, WithoutASelectedPaperSaveKeepsTheCurrentSize) {
    bed.Store("PaperSize", "7");
    bed.StartSettings();
    Open([](SettingsForm& f) {
        f.control("cboPaperSize").ListIndex = -1;
        f.control("cmdSave").Click();
    });
    EXPECT_EQ(bed.Stored("PaperSize"), "7");
    EXPECT_EQ(bed.so.objSettings->intPaperSize, 7);
}

// array is the name of the option-button group, valueName is the registry value behind it, and
// stored and chosen are the button indexes before and after the click.
struct GroupCase {
    std::string array;
    std::string valueName;
    int stored;
    int chosen;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.array << " " << c.stored << " to " << c.chosen; }

class OptionFieldTest : public SettingsFormTest, public testing::WithParamInterface<GroupCase> {};

// The button for the stored index must open selected. Clicking another button and saving must then
// write that button's index.
TEST_P(OptionFieldTest, TheStoredIndexIsSelectedAndTheChosenOneStored) {
    const GroupCase& c = GetParam();
    bed.Store(c.valueName, std::to_string(c.stored));
    bed.StartSettings();
    Open([&](SettingsForm& f) {
        EXPECT_EQ(f.control(forms::ArrayElement(c.array, c.stored)).Value, 1);
        f.control(forms::ArrayElement(c.array, c.chosen)).Click();
        f.control("cmdSave").Click();
    });
    EXPECT_EQ(bed.Stored(c.valueName), std::to_string(c.chosen));
}

// Covers both directions for each of the two-button groups, and three different moves within the
// three-button attachment-mode group.
INSTANTIATE_TEST_SUITE_P(Groups, OptionFieldTest,
                         testing::Values(GroupCase{"optOrientation", "Orientation", 0, 1},
                                         GroupCase{"optOrientation", "Orientation", 1, 0},
                                         GroupCase{"OptionAppend", "intAppendPDFOption", 0, 1},
                                         GroupCase{"OptionAppend", "intAppendPDFOption", 1, 0},
                                         GroupCase{"optAttachmentsPDF", "intAttachmentsPDF", 0, 2},
                                         GroupCase{"optAttachmentsPDF", "intAttachmentsPDF", 2, 1},
                                         GroupCase{"optAttachmentsPDF", "intAttachmentsPDF", 1, 0}),
                         [](const testing::TestParamInfo<GroupCase>& info) {
                             return info.param.array + "From" + std::to_string(info.param.stored) + "To" +
                                    std::to_string(info.param.chosen);
                         });

// The enabled state follows each click on the box, not just its state at load time.
TEST_F(SettingsFormTest, TickingOutputAttachmentsEnablesTheFourBoxesBelowIt) {
    Open([](SettingsForm& f) {
        f.control("chkOutputAttachments").Click();
        for (const char* name : kUnderOutputAttachments) EXPECT_TRUE(f.control(name).Enabled) << name;
        f.control("chkOutputAttachments").Click();
        for (const char* name : kUnderOutputAttachments) EXPECT_FALSE(f.control(name).Enabled) << name;
    });
}

// Unticking the export box greys out its group without clearing it. Save then writes the greyed
// values as they stand, including OutputToSubFolder's default of "1".
TEST_F(SettingsFormTest, DisabledControlsKeepTheirValuesAndAreSaved) {
    Open([](SettingsForm& f) {
        f.control("optAttachmentsPDF(2)").Click();
        f.control("chkExcludeAttachmentPDFs").Click();
        f.control("chkExportAttachmentsToPDF").Click();  // untick: the modes and two boxes go grey
        for (const char* name : kUnderExportToPdf) EXPECT_FALSE(f.control(name).Enabled) << name;
        EXPECT_TRUE(f.control("chkIgnoreStylesInAttachment").Enabled);
        f.control("optAttachmentsPDF(0)").Click();  // a disabled button takes no click
        f.control("cmdSave").Click();
    });
    EXPECT_EQ(bed.Stored("intExportAttachmentsToPDF"), "0");
    EXPECT_EQ(bed.Stored("intAttachmentsPDF"), "2");
    EXPECT_EQ(bed.Stored("intExcludeAttachmentPDFs"), "1");
    EXPECT_EQ(bed.Stored("OutputToSubFolder"), "1");
}

// Values under unticked parent boxes are still loaded into their controls; only the Enabled state
// reflects the parent box.
TEST_F(SettingsFormTest, StoredValuesUnderDisabledBoxesLoadAsTheyAre) {
    bed.Store("ExcludeInlineImages", "1");
    bed.Store("intExportAttachmentsToPDF", "0");
    bed.Store("intAttachmentsPDF", "1");
    bed.StartSettings();
    Open([](SettingsForm& f) {
        EXPECT_FALSE(f.control("chkExcludeInlineImages").Enabled);
        EXPECT_EQ(f.control("chkExcludeInlineImages").Value, 1);
        EXPECT_FALSE(f.control("optAttachmentsPDF(1)").Enabled);
        EXPECT_EQ(f.optAttachmentsPDF().Selected(), 1);
    });
}

// Parameterised over the two ways out: the cmdExit button, or returning from the callback, which
// the bed treats as the close box.
class LeavingTest : public SettingsFormTest, public testing::WithParamInterface<const char*> {};

TEST_P(LeavingTest, LeavingWithoutSaveChangesNothing) {
    // A copy taken before the dialog opens, so that later changes to the shared object cannot
    // alter the baseline.
    const cSettings before = *bed.so.objSettings;
    Open([](SettingsForm& f) {
        f.control("cboPaperSize").ListIndex = 5;
        f.control("optOrientation(1)").Click();
        for (const char* name : kCheckBoxes) f.control(name).Click();
        f.control("OptionAppend(1)").Click();
        if (std::string(GetParam()) != "cmdExit") return;  // the close box
        f.control("cmdExit").Click();
        EXPECT_FALSE(f.Loaded());
    });
    const cSettings& after = *bed.so.objSettings;
    // Compares each int16 field of cSettings through a pointer to member, so a field changed by
    // the dialog without a Save fails by name.
    for (Field field : {&cSettings::intPaperSize, &cSettings::intPaperOrientation, &cSettings::intSaveAttachments,
                        &cSettings::intExcludeInlineImages, &cSettings::intExcludeHiddenAttachments,
                        &cSettings::intOverwriteAttachments, &cSettings::intExcludeAttachmentsOutputForAuto,
                        &cSettings::intAppendPDFOption, &cSettings::intOutputToSubFolder,
                        &cSettings::intExportAttachmentsToPDF, &cSettings::intAttachmentsPDF,
                        &cSettings::intExcludeAttachmentPDFs, &cSettings::intIgnoreStylesInHTMLAttachment})
        EXPECT_EQ(after.*field, before.*field);
    EXPECT_TRUE(bed.nothingStored());
    EXPECT_FALSE(form.Loaded());
}

// Each parameter string doubles as the test name, so the two cases show up as "cmdExit" and
// "CloseBox".
INSTANTIATE_TEST_SUITE_P(Ways, LeavingTest, testing::Values("cmdExit", "CloseBox"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A value no option button or list entry stands for opens as the default, the rest of the dialog
// still loads, and Save writes what was shown.
struct BadValueCase {
    // label names the test case, and saved is the registry text that Save must write after loading
    // the odd value.
    std::string label;
    std::string valueName;
    std::string stored;
    std::string control;
    int shown;  // the control's Value, or the list index for the paper size
    std::string saved;
};

// Quoted makes an empty or spaced stored string readable in failure output.
void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.valueName << "=" << test::Quoted(c.stored); }

class BadStoredValueTest : public SettingsFormTest, public testing::WithParamInterface<BadValueCase> {};

// Stores a value that no control can show, then checks three things: the control shows the
// default, the load carried on to later options, and nothing is reported.
TEST_P(BadStoredValueTest, LoadsAsTheDefaultWithoutStoppingTheLoad) {
    const BadValueCase& c = GetParam();
    bed.Store(c.valueName, c.stored);
    bed.Store("intExcludeAttachmentPDFs", "1");  // loaded late: the load went on past the odd value
    bed.StartSettings();
    Open([&](SettingsForm& f) {
        const auto& control = f.control(c.control);
        // A combo box reports its selection through ListIndex; option buttons report it through
        // their own Value.
        EXPECT_EQ(control.Kind() == forms::ControlKind::ComboBox ? control.ListIndex : control.Value, c.shown);
        EXPECT_EQ(f.control("chkExcludeAttachmentPDFs").Value, 1);
        EXPECT_FALSE(f.control("chkExcludeInlineImages").Enabled);
        f.control("cmdSave").Click();
    });
    EXPECT_FALSE(bed.reported());
    EXPECT_EQ(bed.Stored(c.valueName), c.saved);
    EXPECT_EQ(bed.Stored("intExcludeAttachmentPDFs"), "1");
    // When the paper size is not the value under test, Save writes Letter's code "2" from the
    // empty registry's default.
    EXPECT_EQ(bed.Stored("PaperSize"), c.valueName == "PaperSize" ? c.saved : "2");  // never 0 by accident
}

// For example, Orientation "2" matches no button, so optOrientation(0) opens selected and Save
// writes "0"; "-1" follows the same path.
INSTANTIATE_TEST_SUITE_P(
    Values, BadStoredValueTest,
    testing::Values(BadValueCase{"PaperCodeWithoutEntry", "PaperSize", "3", "cboPaperSize", 0, "2"},
                    BadValueCase{"OrientationTwo", "Orientation", "2", "optOrientation(0)", 1, "0"},
                    BadValueCase{"OrientationTrue", "Orientation", "-1", "optOrientation(0)", 1, "0"},
                    BadValueCase{"AppendOptionFive", "intAppendPDFOption", "5", "OptionAppend(0)", 1, "0"},
                    BadValueCase{"AttachmentModeThree", "intAttachmentsPDF", "3", "optAttachmentsPDF(0)", 1, "0"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return info.param.label; });

// A stored check value no box can show is non-zero, which every reader of the option takes as set: the
// box shows it ticked and Save keeps the option on. A grayed box (2) stays as it is.
struct CheckValueCase {
    // shown is the box's Value after load, where 2 is the grayed state, and saved is the text Save
    // must write.
    std::string label;
    std::string valueName;
    std::string stored;
    std::string control;
    int shown;
    std::string saved;
};

void PrintTo(const CheckValueCase& c, std::ostream* os) { *os << c.valueName << "=" << test::Quoted(c.stored); }

class StoredCheckValueTest : public SettingsFormTest, public testing::WithParamInterface<CheckValueCase> {};

// Any non-zero stored check value must load as set and save as on. A grayed 2 must be kept, and a
// stored 0 must override a default of ticked.
TEST_P(StoredCheckValueTest, AnyNonZeroValueLoadsTickedAndSavesTheOptionOn) {
    const CheckValueCase& c = GetParam();
    bed.Store(c.valueName, c.stored);
    bed.Store("intExcludeAttachmentPDFs", "1");  // loaded late: the load went on past the odd value
    bed.StartSettings();
    Open([&](SettingsForm& f) {
        EXPECT_EQ(f.control(c.control).Value, c.shown);
        EXPECT_EQ(f.control("chkExcludeAttachmentPDFs").Value, 1);
        f.control("cmdSave").Click();
    });
    EXPECT_FALSE(bed.reported());
    EXPECT_EQ(bed.Stored(c.valueName), c.saved);
    EXPECT_EQ(bed.Stored("intExcludeAttachmentPDFs"), "1");
}

// "-32768" is the lowest int16 value; it is non-zero and so counts as set, just like "-1" and "7".
INSTANTIATE_TEST_SUITE_P(
    Values, StoredCheckValueTest,
    testing::Values(CheckValueCase{"SaveAttachmentsTrue", "SaveAttachments", "-1", "chkOutputAttachments", 1, "1"},
                    CheckValueCase{"HiddenSeven", "ExcludeHiddenAttachments", "7", "chkExcludeHiddenAttachments", 1,
                                   "1"},
                    CheckValueCase{"OverwriteLowest", "intOverwriteAttachments", "-32768", "chkOverwriteFiles", 1, "1"},
                    CheckValueCase{"AutoExclusionTrue", "ExcludeAttachmentsOutputForAuto", "-1",
                                   "chkExcludeAutoDocuments", 1, "1"},
                    CheckValueCase{"IgnoreStylesThree", "intIgnoreStylesInHTMLAttachment", "3",
                                   "chkIgnoreStylesInAttachment", 1, "1"},
                    CheckValueCase{"GrayedKept", "ExcludeInlineImages", "2", "chkExcludeInlineImages", 2, "2"},
                    CheckValueCase{"ZeroOfADefaultOnStaysClear", "OutputToSubFolder", "0", "chkOutputSubFolder", 0,
                                   "0"}),
    [](const testing::TestParamInfo<CheckValueCase>& info) { return info.param.label; });

// Attachment saving stored as "-1" is on for every reader: the boxes under it open enabled too.
TEST_F(SettingsFormTest, AttachmentSavingStoredAsTrueOpensWithItsBoxesEnabled) {
    // "-1" is non-zero, so the four boxes under chkOutputAttachments open enabled.
    bed.Store("SaveAttachments", "-1");
    bed.StartSettings();
    Open([](SettingsForm& f) {
        for (const char* name : kUnderOutputAttachments) EXPECT_TRUE(f.control(name).Enabled) << name;
    });
}

// The grayed value 2 is kept on the box and still enables the boxes under it, because any non-zero
// value counts as ticked.
TEST_F(SettingsFormTest, AGrayedOutputAttachmentsBoxCountsAsTicked) {
    bed.Store("SaveAttachments", "2");
    bed.StartSettings();
    Open([](SettingsForm& f) {
        EXPECT_EQ(f.control("chkOutputAttachments").Value, 2);
        for (const char* name : kUnderOutputAttachments) EXPECT_TRUE(f.control(name).Enabled) << name;
    });
}

// The same form object is shown twice. The second load must reflect what the first one saved and
// must not append the paper list a second time.
TEST_F(SettingsFormTest, AKeptInstanceShowsWhatWasSavedEachTimeItOpens) {
    Open([](SettingsForm& f) {
        f.control("cboPaperSize").ListIndex = 1;
        f.control("chkOutputAttachments").Click();
        f.control("cmdSave").Click();
    });
    Open([](SettingsForm& f) {
        EXPECT_EQ(f.control("cboPaperSize").List.size(), kPaperSizeList.size());
        EXPECT_EQ(Shown(f.control("cboPaperSize")), "Tabloid");
        EXPECT_EQ(f.control("chkOutputAttachments").Value, 1);
        EXPECT_TRUE(f.control("chkOverwriteFiles").Enabled);
    });
    EXPECT_EQ(bed.responder.formsShown, (std::vector<std::string>{"fSettings", "fSettings"}));
}

// With the settings object gone, the load is reported under "fSettings.Form_Load" as ObjectNotSet,
// yet the paper list is still filled.
TEST_F(SettingsFormTest, WithoutTheSettingsObjectTheLoadIsReported) {
    bed.so.objSettings.reset();
    Open([](SettingsForm& f) { EXPECT_EQ(f.control("cboPaperSize").List.size(), kPaperSizeList.size()); });
    bed.expectReport("fSettings.Form_Load", errnum::ObjectNotSet);
}

// The settings object is dropped only after the form has loaded, so the failure comes from the
// Save step. The error is reported, the dialog stays loaded and the store is left untouched.
TEST_F(SettingsFormTest, ASaveThatFailsIsReportedAndTheDialogStaysOpen) {
    Open([&](SettingsForm& f) {
        bed.so.objSettings.reset();  // released by a shutdown while the dialog is open
        f.control("cmdSave").Click();
        EXPECT_TRUE(f.Loaded());
    });
    bed.expectReport("fSettings.cmdSave_Click", errnum::ObjectNotSet);
    EXPECT_TRUE(bed.nothingStored());
}

}  // namespace
}  // namespace pw
