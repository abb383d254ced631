// cSingleList: an ordered set of texts without repeats, where letter case does not count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ado/Recordset.h"
#include "platform/forms/Control.h"
#include "shared/ScriptingDic.h"
#include "shared/SharedObjects.h"

namespace pw {

// A two-dimensional array: rows of columns, both counted from 0.
using TextTable = std::vector<std::vector<std::string>>;

// Every member reports its own errors and returns what it had built so far; none throws.
// Positions are 16-bit: walking past the 32767th entry fails with an overflow.
class cSingleList {
public:
    explicit cSingleList(SharedObjects& so);
    cSingleList(const cSingleList&) = delete;
    cSingleList& operator=(const cSingleList&) = delete;

    // Each text as key and item, in the order added; the spelling added first stays. Callers use it
    // directly to collect names without repeats. Empty when no dictionary could be made.
    std::shared_ptr<scripting::Dictionary> dicList;

    // The Index-th entry (from 1) trimmed of blanks; the empty text outside the list.
    std::string GetItem(std::int16_t Index);
    // The entries joined by the separator, trimmed of blanks. Sorting puts a new, sorted dictionary in
    // dicList and leaves the old one empty.
    std::string ToString(const std::string& strSeparator, bool blnSorted);
    // A new list of the separated parts that are not empty, blanks kept.
    void FromString(const std::string& JoinedList, const std::string& strSeparator);
    // Fills the box's list; the text it showed, if any, becomes strDefaultValue, which is then shown
    // or, where the box's text cannot be set, selected by an entry of exactly that spelling.
    void PopulateComboList(forms::Control& cmbCombo, std::string& strDefaultValue);
    // An entry picked with the deliverable's random generator.
    std::string RandomItem();
    // Adds field 1 of each record from the current one to the end; the list is not cleared first.
    void FromRS(ado::Recordset* adrRS);
    // A new list of the elements that are not blank, unchanged.
    void FromArray(const std::vector<std::string>& ArrayToSplit);
    // The same for a two-dimensional array, whose elements are taken first index fastest.
    void FromArray(const TextTable& ArrayToSplit);
    // A new list of the control's list entries, empty ones included once.
    void FromComboOrList(const forms::Control& cmbCombo);
    // One row per entry, one column; the non-empty entries fill the rows from the top.
    TextTable ToArray();
    // The non-empty entries joined by tabs, the places of skipped ones left empty, then a tab and a blank.
    std::string ToStringTab();
    // A new list of the list view's item texts; appending adds each item's text followed by its tag.
    void FromListView(const forms::Control& listView, bool blnAppend);

private:
    void Add(const std::string& text);

    SharedObjects& so_;
};

}  // namespace pw
