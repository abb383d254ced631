#include "platform/ado/MemoryRecordset.h"

#include <utility>

#include "platform/core/Err.h"

namespace pw::ado {

namespace {

Err NoCurrentRecord() {
    return Err(errnum::NoCurrentRecord,
               "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
               "current record.",
               "ADODB.Recordset");
}

class MemoryField final : public Field {
public:
    explicit MemoryField(std::string value) : value_(std::move(value)) {}
    std::string Value() const override { return value_; }

private:
    std::string value_;
};

class MemoryRecordset final : public Recordset, private Fields {
public:
    explicit MemoryRecordset(std::vector<std::vector<std::string>> rows) {
        for (auto& row : rows) {
            std::vector<MemoryField> fields;
            for (auto& value : row) fields.emplace_back(std::move(value));
            rows_.push_back(std::move(fields));
        }
    }

    bool Eof() const override { return current_ >= rows_.size(); }

    const ado::Fields& Fields() const override {
        if (Eof()) throw NoCurrentRecord();
        return *this;
    }

    void MoveNext() override {
        if (Eof()) throw NoCurrentRecord();
        ++current_;
    }

private:
    const Field& Item(std::int32_t index) const override {
        if (Eof()) throw NoCurrentRecord();
        const auto& row = rows_[current_];
        if (index < 0 || static_cast<std::size_t>(index) >= row.size())
            throw Err(errnum::ItemNotFound,
                      "Item cannot be found in the collection corresponding to the requested name or ordinal.",
                      "ADODB.Fields");
        return row[static_cast<std::size_t>(index)];
    }

    std::vector<std::vector<MemoryField>> rows_;
    std::size_t current_ = 0;
};

}  // namespace

std::unique_ptr<Recordset> MakeMemoryRecordset(std::vector<std::vector<std::string>> rows) {
    return std::make_unique<MemoryRecordset>(std::move(rows));
}

}  // namespace pw::ado
