#include "export/SingleList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/core/Split.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

constexpr std::int32_t kSubscriptOutOfRange = 9;

// Counts positions in a 16-bit integer, as the list always has: the 32768th step overflows.
class Position16 {
public:
    std::int16_t Next() {
        if (value_ == std::numeric_limits<std::int16_t>::max()) throw Err(errnum::Overflow, "Overflow");
        return ++value_;
    }

private:
    std::int16_t value_ = 0;
};


// The list's entries: every item is a text, the entry itself.
std::vector<std::string> Texts(const scripting::Dictionary& dic) {
    std::vector<std::string> texts;
    for (const auto& item : dic.Items()) {
        const auto* text = std::get_if<std::string>(&item);
        if (!text) throw Err(errnum::TypeMismatch, "Type mismatch");
        texts.push_back(*text);
    }
    return texts;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += parts[i];
    }
    return joined;
}

}  // namespace

cSingleList::cSingleList(SharedObjects& so) : dicList(Scripting::Initialize(so)), so_(so) {}

void cSingleList::Add(const std::string& text) {
    auto& dic = Deref(dicList);
    if (!dic.Exists(text)) dic.Add(text, text);
}

std::string cSingleList::GetItem(std::int16_t Index) {
    return RunReported(so_, "SingleList.GetItem", {}, [&](Procedure& proc) -> std::string {
        proc.at(10);
        Position16 position;
        for (const auto& item : Texts(Deref(dicList))) {
            proc.at(20);
            if (position.Next() == Index) return TrimBlanks(item);
        }
        return {};
    });
}

std::string cSingleList::ToString(const std::string& strSeparator, bool blnSorted) {
    return RunReported(so_, "SingleList.GetString", {}, [&](Procedure& proc) {
        proc.at(10);
        if (blnSorted && Deref(dicList).Count() > 1) {
            proc.at(20);
            dicList = Scripting::Sort(so_, dicList, Scripting::kSortByKey, false);
        }
        proc.at(30);
        const auto items = Texts(Deref(dicList));
        Position16 position;
        std::vector<std::string> parts;
        for (const auto& item : items) {
            position.Next();
            parts.push_back(item);
        }
        proc.at(40);
        return TrimBlanks(Join(parts, strSeparator));
    });
}

void cSingleList::FromString(const std::string& JoinedList, const std::string& strSeparator) {
    RunReported(so_, "SingleList.SetString", [&](Procedure& proc) {
        proc.at(10);
        dicList = Scripting::Initialize(so_);
        if (JoinedList.empty()) return;
        proc.at(20);
        for (const auto& part : Split(JoinedList, strSeparator)) {
            proc.at(30);
            if (!part.empty()) Add(part);
        }
    });
}

void cSingleList::PopulateComboList(forms::Control& cmbCombo, std::string& strDefaultValue) {
    RunReported(so_, "SingleList.PopulateComboList", [&](Procedure& proc) {
        proc.at(10);
        const std::string shown = cmbCombo.Text;
        cmbCombo.List.clear();
        cmbCombo.ListIndex = -1;
        proc.at(20);
        for (const auto& item : Texts(Deref(dicList))) {
            if (!TrimBlanks(item).empty()) cmbCombo.List.push_back(item);
        }
        proc.at(30);
        if (!shown.empty()) strDefaultValue = shown;
        if (strDefaultValue.empty()) return;

        proc.at(40);
        const bool shownAsText = IgnoreErr("set the box's text", [&] { cmbCombo.SetText(strDefaultValue); });
        if (!shownAsText) {
            // A drop-down list shows only its entries: select the one spelled exactly so, if any.
            IgnoreErr("select the default entry", [&] {
                const auto& list = cmbCombo.List;
                const auto it = std::find(list.begin(), list.end(), strDefaultValue);
                if (it != list.end()) cmbCombo.ListIndex = static_cast<int>(it - list.begin());
            });
        }
    });
}

std::string cSingleList::RandomItem() {
    return RunReported(so_, "SingleList.RandomItem", {}, [&](Procedure& proc) {
        proc.at(10);
        const auto& dic = Deref(dicList);
        proc.at(20);
        if (!so_.random) throw ObjectNotSet();
        const double fraction = so_.random->Rnd();
        // Rounds halves to the even integer (the default rounding mode).
        const double position = std::nearbyint(fraction * (dic.Count() - 1));
        proc.at(30);
        if (!(position >= 0 && position < dic.Count())) throw Err(kSubscriptOutOfRange, "Subscript out of range");
        return Texts(dic)[static_cast<std::size_t>(position)];
    });
}

void cSingleList::FromRS(ado::Recordset* adrRS) {
    RunReported(so_, "SingleList.SetRecordset", [&](Procedure& proc) {
        proc.at(10);
        if (!adrRS) return;
        while (!adrRS->Eof()) {
            proc.at(20);
            Add(adrRS->Fields().Item(1).Value());
            proc.at(30);
            adrRS->MoveNext();
        }
    });
}

void cSingleList::FromArray(const std::vector<std::string>& ArrayToSplit) {
    RunReported(so_, "SingleList.SetArray", [&](Procedure& proc) {
        proc.at(10);
        dicList = Scripting::Initialize(so_);
        proc.at(20);
        for (const auto& element : ArrayToSplit) {
            if (!TrimBlanks(element).empty()) Add(element);
        }
    });
}

void cSingleList::FromArray(const TextTable& ArrayToSplit) {
    std::vector<std::string> elements;
    std::size_t columns = 0;
    for (const auto& row : ArrayToSplit) columns = std::max(columns, row.size());
    for (std::size_t column = 0; column < columns; ++column) {
        for (const auto& row : ArrayToSplit) elements.push_back(column < row.size() ? row[column] : std::string());
    }
    FromArray(elements);
}

void cSingleList::FromComboOrList(const forms::Control& cmbCombo) {
    RunReported(so_, "SingleList.GetControl", [&](Procedure& proc) {
        proc.at(10);
        dicList = Scripting::Initialize(so_);
        proc.at(20);
        Position16 position;
        for (const auto& text : cmbCombo.List) {
            position.Next();
            Add(text);
        }
    });
}

TextTable cSingleList::ToArray() {
    return RunReported(so_, "SingleList.GetArray", {}, [&](Procedure& proc) {
        proc.at(10);
        const auto& dic = Deref(dicList);
        // An array of no rows cannot be made.
        if (dic.Count() == 0) throw Err(kSubscriptOutOfRange, "Subscript out of range");
        TextTable table(static_cast<std::size_t>(dic.Count()), std::vector<std::string>(1));
        proc.at(20);
        Position16 position;
        std::size_t row = 0;
        for (const auto& item : Texts(dic)) {
            position.Next();
            if (!item.empty()) table[row++][0] = item;
        }
        return table;
    });
}

std::string cSingleList::ToStringTab() {
    return RunReported(so_, "SingleList.GetString", {}, [&](Procedure& proc) {
        proc.at(10);
        const auto& dic = Deref(dicList);
        std::vector<std::string> places(static_cast<std::size_t>(dic.Count()));
        proc.at(20);
        Position16 position;
        std::size_t placed = 0;
        for (const auto& item : Texts(dic)) {
            position.Next();
            if (!item.empty()) places[placed++] = item;
        }
        proc.at(30);
        return TrimBlanks(Join(places, "\t")) + "\t ";
    });
}

void cSingleList::FromListView(const forms::Control& listView, bool blnAppend) {
    RunReported(so_, "SingleList.FromListView", [&](Procedure& proc) {
        proc.at(10);
        if (!blnAppend) dicList = Scripting::Initialize(so_);
        proc.at(20);
        Position16 position;
        for (const auto& item : listView.ListItems) {
            position.Next();
            Add(blnAppend ? item.Text + item.Tag : item.Text);
        }
    });
}

}  // namespace pw
