#include "shared/ScriptingDic.h"

#include <array>
#include <chrono>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/scripting/TextCompare.h"
#include "shared/ErrorReporter.h"
#include "shared/OutlookAccess.h"
#include "shared/ProgramLauncher.h"
#include "shared/ReportedRun.h"

namespace pw::Scripting {

namespace {

constexpr const char* kDictionaryProgId = "Scripting.Dictionary";
constexpr const char* kShellProgId = "Wscript.Shell";

std::shared_ptr<scripting::Dictionary> AsDictionary(const com::ObjectPtr& object) {
    return std::dynamic_pointer_cast<scripting::Dictionary>(object);
}

Err TypeMismatch() { return Err(errnum::TypeMismatch, "Type mismatch"); }

// Dates are read and written in the short form month/day/year, the form of the locale the system
// was specified for (3/1/2010 is the first of March).
std::chrono::year_month_day ParseShortDate(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::array<int, 3> parts{};
    std::array<std::size_t, 3> digits{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (text.empty() || (text.front() != '/' && text.front() != '-' && text.front() != '.')) throw TypeMismatch();
            text.remove_prefix(1);
        }
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parts[i]);
        digits[i] = static_cast<std::size_t>(end - text.data());
        if (ec != std::errc() || digits[i] == 0 || digits[i] > 4 || parts[i] < 0) throw TypeMismatch();
        text.remove_prefix(digits[i]);
    }
    if (!text.empty()) throw TypeMismatch();
    int year = parts[2];
    // Two-digit years, as the platform reads them: 00-29 in this century, 30-99 in the last.
    if (digits[2] <= 2) year += year < 30 ? 2000 : 1900;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(parts[0])),
                                           std::chrono::day(static_cast<unsigned>(parts[1]))};
    if (!date.ok() || digits[0] > 2 || digits[1] > 2) throw TypeMismatch();
    return date;
}

std::string ShortDate(const std::chrono::year_month_day& date) {
    return std::to_string(static_cast<unsigned>(date.month())) + "/" + std::to_string(static_cast<unsigned>(date.day())) +
           "/" + std::to_string(static_cast<int>(date.year()));
}

std::string WeekdayAbbreviation(const std::chrono::year_month_day& date) {
    static constexpr const char* kNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return kNames[std::chrono::weekday(std::chrono::sys_days(date)).c_encoding()];
}

// The text a cell is compared by; an object has none.
std::string CellText(const com::Variant& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (std::holds_alternative<std::monostate>(cell)) return {};
    throw Err(errnum::ObjectDoesNotSupport, "Object doesn't support this property or method");
}

struct Row {
    std::string key;  // the key text, or with date keys the date's short form
    std::chrono::year_month_day date{};
    com::Variant item;
};

}  // namespace

std::shared_ptr<scripting::Dictionary> Initialize(SharedObjects& so) {
    Procedure proc("Scripting.Initialize");
    for (;;) {
        // Errors are ignored while creating: each failed attempt leaves the dictionary empty.
        proc.at(10);
        auto dictionary =
            IgnoreErr("create directly", [&] { return AsDictionary(so.activation.CreateObject(kDictionaryProgId)); })
                .value_or(nullptr);
        proc.at(20);
        if (!dictionary) dictionary = AsDictionary(CreateObjectWithOutlook(so, kDictionaryProgId, false));
        if (dictionary) {
            try {
                proc.at(50);
                dictionary->SetCompareMode(scripting::vbTextCompare);
                return dictionary;
            } catch (...) {
                ReportError(so, CaughtErr(), proc);
                return nullptr;
            }
        }
        proc.at(30);
        if (so.dictionaryReregistered) break;
        proc.at(40);
        so.dictionaryReregistered = true;
        RegisterScriptingRuntime();
    }
    // The creation routine keeps no error of its own: the report carries none.
    proc.at(60);
    ReportError(so, Err(0, ""), proc);
    return nullptr;
}

std::shared_ptr<scripting::Dictionary> Sort(SharedObjects& so, const std::shared_ptr<scripting::Dictionary>& source,
                                            std::int16_t column, bool dateKeys) {
    return RunReported(so, "Scripting.Sort", nullptr, [&](Procedure& proc) {
        proc.at(10);
        if (!source) throw ObjectNotSet("dictionary");
        if (source->Count() < 2) return source;
        if (column != kSortByKey && column != kSortByItem) throw Err(errnum::SubscriptOutOfRange, "Subscript out of range");

        proc.at(20);
        auto result = Initialize(so);
        if (!result) throw ObjectNotSet("dictionary");

        proc.at(30);
        const auto keys = source->Keys();
        const auto items = source->Items();
        std::vector<Row> rows(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (dateKeys) {
                rows[i].date = ParseShortDate(keys[i].size() > 3 ? std::string_view(keys[i]).substr(3) : "");
                rows[i].key = ShortDate(rows[i].date);
            } else {
                rows[i].key = keys[i];
            }
            rows[i].item = items[i];
        }

        // The exchange sort as specified: equal cells are never exchanged. Dates compare by their text.
        proc.at(40);
        auto cell = [&](const Row& row) { return column == kSortByKey ? row.key : CellText(row.item); };
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            for (std::size_t j = i; j < rows.size(); ++j) {
                if (scripting::TextCompare(cell(rows[i]), cell(rows[j])) > 0) std::swap(rows[i], rows[j]);
            }
        }

        // The result is complete before the source is emptied, so an error here loses nothing.
        proc.at(50);
        for (auto& row : rows) {
            const std::string key = dateKeys ? WeekdayAbbreviation(row.date) + " " + row.key : row.key;
            result->Add(key, std::move(row.item));
        }
        proc.at(60);
        source->RemoveAll();
        return result;
    });
}

std::shared_ptr<scripting::WshShell> GetWS(SharedObjects& so) {
    auto create = [&] { return std::dynamic_pointer_cast<scripting::WshShell>(CreateObjectWithOutlook(so, kShellProgId, false)); };
    auto shell = create();
    if (!shell) {
        RegisterScriptingRuntime();
        shell = create();
    }
    return shell;
}

}  // namespace pw::Scripting
