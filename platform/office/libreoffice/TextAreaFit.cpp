#include "platform/office/libreoffice/TextAreaFit.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/HoriOrientation.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/IgnoreErr.h"
#include "platform/office/libreoffice/GraphicObjects.h"
#include "platform/office/libreoffice/PageStyle.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {

namespace HoriOrientation = css::text::HoriOrientation;
using Table = css::uno::Reference<css::text::XTextTable>;

// The advance of an average character of mail text (12 point), in 1/100 mm.
constexpr double kCharacterWidth = 240;

template <class T>
T Get(const PropertySet& set, const char* name) {
    T value{};
    set->getPropertyValue(lo::Ou(name)) >>= value;
    return value;
}

template <class T>
void Set(const PropertySet& set, const char* name, const T& value) {
    set->setPropertyValue(lo::Ou(name), css::uno::Any(value));
}

std::string NameOf(const css::uno::Reference<css::uno::XInterface>& object) {
    css::uno::Reference<css::container::XNamed> named(object, css::uno::UNO_QUERY);
    return named.is() ? lo::Utf8(named->getName()) : std::string();
}

// The text area of the pages in use: the width of the narrowest and the height of the shortest (1/100 mm).
TextArea SmallestTextArea(const std::vector<PageStyle>& pages) {
    std::optional<TextArea> smallest;
    for (const PageStyle& style : pages) {
        const TextArea area = TextAreaOf(style);
        if (!smallest) smallest = area;
        smallest->width = std::min(smallest->width, area.width);
        smallest->height = std::min(smallest->height, area.height);
    }
    const TextArea area = smallest.value_or(TextArea{});
    return {std::max<sal_Int32>(area.width, 0), std::max<sal_Int32>(area.height, 0)};
}

// A cell's place from its name as the office gives it: its column within its row ("A" to "Z", "a"
// to "z", then "AA" on) and its row. Nothing for the names of split cells ("A1.1.1").
struct CellPlace {
    sal_Int32 column = 0;
    sal_Int32 row = 0;
};

std::optional<CellPlace> PlaceOf(std::string_view name) {
    std::size_t letters = 0;
    while (letters < name.size() && std::isalpha(static_cast<unsigned char>(name[letters]))) ++letters;
    if (letters == 0 || letters == name.size() || letters > 3) return std::nullopt;
    CellPlace place;
    for (std::size_t i = 0; i < letters; ++i) {
        const char c = name[i];
        const sal_Int32 digit = c >= 'a' ? c - 'a' + 26 : c - 'A';
        place.column = i + 1 < letters ? (place.column + digit + 1) * 52 : place.column + digit;
    }
    for (std::size_t i = letters; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
        place.row = place.row * 10 + (name[i] - '0');
    }
    if (place.row == 0) return std::nullopt;
    place.row -= 1;
    return place;
}

sal_Int32 LineWidth(const PropertySet& cell, const char* side) {
    const auto line = Get<css::table::BorderLine2>(cell, side);
    return line.OuterLineWidth + line.InnerLineWidth + line.LineDistance;
}

// The tables, each with the table and cell it stands in; tables of the page's text have none.
class TableTree {
public:
    explicit TableTree(const css::uno::Reference<css::lang::XComponent>& document) {
        css::uno::Reference<css::text::XTextTablesSupplier> supplier(document, css::uno::UNO_QUERY_THROW);
        css::uno::Reference<css::container::XIndexAccess> tables(supplier->getTextTables(), css::uno::UNO_QUERY_THROW);
        std::set<std::string> holders;
        for (sal_Int32 i = 0; i < tables->getCount(); ++i) {
            Table table(tables->getByIndex(i), css::uno::UNO_QUERY_THROW);
            const std::string name = NameOf(table);
            byName_[name] = table;
            order_.push_back(name);
            // A table's anchor reads as the place just before it: inside a table, the one it
            // stands in or a neighbour of it, which the walk below tells apart.
            PropertySet anchor(table->getAnchor(), css::uno::UNO_QUERY);
            if (!anchor.is()) continue;
            const std::string before = NameOf(Get<css::uno::Reference<css::uno::XInterface>>(anchor, "TextTable"));
            if (!before.empty()) holders.insert(before);
        }
        for (const std::string& holder : holders)
            if (const auto it = byName_.find(holder); it != byName_.end()) FindNestedIn(it->first, it->second);
    }

    // Outer tables first, so that each is fitted before the tables inside it.
    std::vector<std::string> OuterFirst() const {
        std::vector<std::pair<int, std::string>> byDepth;
        for (const std::string& name : order_) byDepth.emplace_back(Depth(name), name);
        std::stable_sort(byDepth.begin(), byDepth.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> names;
        for (const auto& entry : byDepth) names.push_back(entry.second);
        return names;
    }

    const Table& table(const std::string& name) const { return byName_.at(name); }
    // The table and cell a table stands in; nothing for a table of the page's text.
    std::optional<std::pair<std::string, std::string>> HolderOf(const std::string& name) const {
        const auto it = holder_.find(name);
        if (it == holder_.end()) return std::nullopt;
        return it->second;
    }

private:
    void FindNestedIn(const std::string& holder, const Table& table) {
        for (const rtl::OUString& cellName : table->getCellNames()) {
            css::uno::Reference<css::container::XEnumerationAccess> text(table->getCellByName(cellName),
                                                                         css::uno::UNO_QUERY);
            if (!text.is()) continue;
            const css::uno::Reference<css::container::XEnumeration> parts = text->createEnumeration();
            while (parts->hasMoreElements()) {
                const Table nested(parts->nextElement(), css::uno::UNO_QUERY);
                if (nested.is()) holder_[NameOf(nested)] = {holder, lo::Utf8(cellName)};
            }
        }
    }

    int Depth(std::string name) const {
        int depth = 0;
        for (auto it = holder_.find(name); it != holder_.end() && depth <= static_cast<int>(order_.size());
             it = holder_.find(it->second.first))
            ++depth;
        return depth;
    }

    std::map<std::string, Table> byName_;
    std::vector<std::string> order_;
    std::map<std::string, std::pair<std::string, std::string>> holder_;
};

class Fitting {
public:
    Fitting(const css::uno::Reference<css::lang::XComponent>& document, const TextArea& area)
        : textArea_(area.width), textHeight_(area.height), tree_(document) {}

    // A table the office will not measure or narrow stays as it is, and so do the tables inside it.
    void Tables() {
        for (const std::string& name : tree_.OuterFirst()) {
            IgnoreErr("fit a table", [&] {
                if (const std::optional<sal_Int32> room = RoomOfTable(name)) {
                    const sal_Int32 width = FitTable(tree_.table(name), *room);
                    widths_[name] = width;
                    widest_ = std::max(widest_, width);
                }
            });
        }
    }

    void Pictures(const std::vector<PictureObject>& pictures) {
        for (const PictureObject& picture : pictures)
            IgnoreErr("fit a picture", [&] { FitPicture(picture); });
    }

private:
    std::optional<sal_Int32> RoomOfTable(const std::string& name) const {
        const auto holder = tree_.HolderOf(name);
        if (!holder) return textArea_;
        return RoomIn(holder->first, holder->second);
    }

    // A picture's anchor tells the table and cell it stands in, if any.
    std::optional<sal_Int32> RoomOfPicture(const PropertySet& picture) const {
        css::uno::Reference<css::text::XTextContent> content(picture, css::uno::UNO_QUERY_THROW);
        PropertySet anchor(content->getAnchor(), css::uno::UNO_QUERY_THROW);
        const std::string table = NameOf(Get<css::uno::Reference<css::uno::XInterface>>(anchor, "TextTable"));
        if (table.empty()) return textArea_;
        PropertySet cell(Get<css::uno::Reference<css::table::XCell>>(anchor, "Cell"), css::uno::UNO_QUERY);
        if (!cell.is()) return std::nullopt;
        return RoomIn(table, lo::Utf8(Get<rtl::OUString>(cell, "CellName")));
    }

    // The width inside a cell: its share of its table's width less its padding and side borders.
    std::optional<sal_Int32> RoomIn(const std::string& tableName, const std::string& cellName) const {
        const auto width = widths_.find(tableName);
        const std::optional<CellPlace> place = PlaceOf(cellName);
        if (width == widths_.end() || !place) return std::nullopt;
        const Table& table = tree_.table(tableName);
        const sal_Int16 total = Get<sal_Int16>(PropertySet(table, css::uno::UNO_QUERY_THROW), "TableColumnRelativeSum");
        css::uno::Reference<css::container::XIndexAccess> rows(table->getRows(), css::uno::UNO_QUERY_THROW);
        if (total <= 0 || place->row >= rows->getCount()) return std::nullopt;
        const auto separators = Get<css::uno::Sequence<css::text::TableColumnSeparator>>(
            PropertySet(rows->getByIndex(place->row), css::uno::UNO_QUERY_THROW), "TableColumnSeparators");
        if (place->column > separators.getLength()) return std::nullopt;
        const sal_Int32 left = place->column == 0 ? 0 : separators[place->column - 1].Position;
        const sal_Int32 right = place->column == separators.getLength() ? total : separators[place->column].Position;
        PropertySet cell(table->getCellByName(lo::Ou(cellName)), css::uno::UNO_QUERY);
        if (!cell.is()) return std::nullopt;
        const sal_Int32 share = static_cast<sal_Int32>(static_cast<sal_Int64>(width->second) * (right - left) / total);
        const sal_Int32 inside = share - Get<sal_Int32>(cell, "LeftBorderDistance") -
                                 Get<sal_Int32>(cell, "RightBorderDistance") - LineWidth(cell, "LeftBorder") -
                                 LineWidth(cell, "RightBorder");
        return std::max<sal_Int32>(inside, 0);
    }

    // Narrows the table to the room when it needs more; gives the width it then takes.
    static sal_Int32 FitTable(const Table& table, sal_Int32 room) {
        PropertySet properties(table, css::uno::UNO_QUERY_THROW);
        const sal_Int16 orient = Get<sal_Int16>(properties, "HoriOrient");
        const sal_Int32 margins = Get<sal_Int32>(properties, "LeftMargin") + Get<sal_Int32>(properties, "RightMargin");
        // A table as wide as its room, or a share of it, follows the room by itself.
        if (orient == HoriOrientation::FULL) return std::max<sal_Int32>(room - margins, 0);
        if (Get<bool>(properties, "IsWidthRelative"))
            return static_cast<sal_Int32>(static_cast<sal_Int64>(room) * Get<sal_Int16>(properties, "RelativeWidth") / 100);
        const sal_Int32 width = Get<sal_Int32>(properties, "Width");
        if (width + margins <= room) return width;
        if (margins != 0) {
            Set(properties, "LeftMargin", sal_Int32{0});
            Set(properties, "RightMargin", sal_Int32{0});
        }
        if (orient == HoriOrientation::NONE || orient == HoriOrientation::LEFT_AND_WIDTH)
            Set(properties, "HoriOrient", sal_Int16{HoriOrientation::LEFT});
        Set(properties, "Width", room);
        IgnoreErr("give the table's columns room for their words", [&] { ShareOutColumns(table, room); });
        return room;
    }

    // Narrowed in proportion, a narrow column breaks its words apart: each column gets room for its
    // longest word first, and the rest is shared in proportion to what each had beyond that. Tables
    // whose rows differ in their columns keep their proportions.
    static void ShareOutColumns(const Table& table, sal_Int32 room) {
        PropertySet properties(table, css::uno::UNO_QUERY_THROW);
        auto separators = Get<css::uno::Sequence<css::text::TableColumnSeparator>>(properties, "TableColumnSeparators");
        const sal_Int16 total = Get<sal_Int16>(properties, "TableColumnRelativeSum");
        const sal_Int32 columns = separators.getLength() + 1;
        if (columns < 2 || total <= 0 || room <= 0) return;
        std::vector<double> widths(columns), least(columns, 0.0);
        for (sal_Int32 i = 0; i < columns; ++i)
            widths[i] = (i == columns - 1 ? total : separators[i].Position) - (i == 0 ? 0 : separators[i - 1].Position);
        const double perCharacter = kCharacterWidth * total / room;
        for (const rtl::OUString& name : table->getCellNames()) {
            const std::optional<CellPlace> place = PlaceOf(lo::Utf8(name));
            css::uno::Reference<css::text::XText> text(table->getCellByName(name), css::uno::UNO_QUERY);
            if (!place || place->column >= columns || !text.is()) continue;
            least[place->column] =
                std::max(least[place->column], (LongestWord(text->getString()) + 1) * perCharacter);
        }
        double leastSum = 0, beyond = 0;
        for (sal_Int32 i = 0; i < columns; ++i) {
            leastSum += least[i];
            beyond += std::max(widths[i] - least[i], 0.0);
        }
        if (leastSum <= 0) return;
        // Words longer than the whole table can hold share it in proportion to their lengths.
        const double spare = std::max(total - leastSum, 0.0);
        const double scale = std::min(1.0, total / leastSum);
        double position = 0;
        for (sal_Int32 i = 0; i + 1 < columns; ++i) {
            const double excess = std::max(widths[i] - least[i], 0.0);
            position += least[i] * scale + (beyond > 0 ? spare * excess / beyond : spare * least[i] / leastSum);
            separators.getArray()[i].Position = static_cast<sal_Int16>(std::min<double>(position + 0.5, total - 1));
        }
        Set(properties, "TableColumnSeparators", separators);
    }

    // The longest run of characters a line cannot break, counted in characters; a character of the
    // scripts that break anywhere counts alone.
    static sal_Int32 LongestWord(const rtl::OUString& text) {
        sal_Int32 longest = 0, run = 0;
        for (sal_Int32 i = 0; i < text.getLength(); ++i) {
            const sal_Unicode c = text[i];
            const bool breaks = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '-' || c >= 0x2E80;
            run = breaks ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        return longest;
    }

    // A cell's room is a share of its table's width less padding and borders, none of them negative,
    // so no room is wider than the text area or a fitted table: a picture that narrow keeps its width
    // without its room being looked up, which takes several calls. A picture taller than the text
    // area fits on no page, and the office then loses what follows it: it is made that tall. A
    // picture sized in proportion to its room is left as it is.
    void FitPicture(const PropertySet& picture) const {
        const auto size = Get<css::awt::Size>(picture, "Size");
        const bool wide = size.Width > widest_;
        const bool tall = textHeight_ > 0 && size.Height > textHeight_;
        if ((!wide && !tall) || size.Width <= 0 || Get<sal_Int16>(picture, "RelativeWidth") != 0) return;
        double scale = 1;
        if (wide) {
            if (const std::optional<sal_Int32> room = RoomOfPicture(picture); room && size.Width > *room)
                scale = static_cast<double>(*room) / size.Width;
        }
        if (tall) scale = std::min(scale, static_cast<double>(textHeight_) / size.Height);
        if (scale >= 1) return;
        Set(picture, "Size",
            css::awt::Size(std::max(static_cast<sal_Int32>(size.Width * scale), sal_Int32{1}),
                           std::max(static_cast<sal_Int32>(size.Height * scale), sal_Int32{1})));
    }

    sal_Int32 textArea_;
    sal_Int32 textHeight_;
    sal_Int32 widest_ = textArea_;  // the widest room: the text area's or a fitted table's
    TableTree tree_;
    std::map<std::string, sal_Int32> widths_;  // each fitted table's width
};

}  // namespace

void FitToTextArea(const css::uno::Reference<css::lang::XComponent>& document, DocumentParts& parts) {
    Fitting fitting(document, SmallestTextArea(parts.PageStylesInUse()));
    fitting.Tables();
    fitting.Pictures(parts.Pictures());
}

}  // namespace pw::office
