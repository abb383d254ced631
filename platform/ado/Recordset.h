// Stands in for the data-access library's Recordset: records read forward from the current one.
#pragma once

#include <cstdint>
#include <string>

namespace pw::ado {

namespace errnum {
// "Item cannot be found in the collection corresponding to the requested name or ordinal."
inline constexpr std::int32_t ItemNotFound = 3265;
// "Either BOF or EOF is True, or the current record has been deleted. ..."
inline constexpr std::int32_t NoCurrentRecord = 3021;
}  // namespace errnum

class Field {
public:
    virtual ~Field() = default;
    virtual std::string Value() const = 0;
};

// The fields of the current record, by zero-based index.
class Fields {
public:
    virtual ~Fields() = default;
    virtual const Field& Item(std::int32_t index) const = 0;
};

class Recordset {
public:
    virtual ~Recordset() = default;
    // The platform's EOF: true once the cursor has moved past the last record. (EOF itself is a C macro.)
    virtual bool Eof() const = 0;
    virtual const ado::Fields& Fields() const = 0;
    virtual void MoveNext() = 0;
};

}  // namespace pw::ado
