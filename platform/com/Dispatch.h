// Calls by member name, as a script or Office's ribbon calls an object it only knows at run time (IDispatch).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/com/HResult.h"
#include "platform/com/Object.h"

namespace pw::com {

// An argument or result of a call by name.
using DispValue = std::variant<std::monostate, bool, std::int32_t, std::string, ObjectPtr>;

// What the error a member raised said (EXCEPINFO).
struct ExcepInfo {
    std::int32_t number = 0;
    std::string description;
    std::string source;
};

class Dispatch {
public:
    virtual ~Dispatch() = default;

    // Calls the member `name`, in any letter case, with `args`. Never throws: DISP_E_UNKNOWNNAME for a
    // member the object lacks, DISP_E_BADPARAMCOUNT or DISP_E_TYPEMISMATCH for arguments it cannot take,
    // DISP_E_EXCEPTION with `error` filled when the member raised. `result` and `error` may be null.
    virtual HRESULT Invoke(const std::string& name, const std::vector<DispValue>& args, DispValue* result,
                           ExcepInfo* error) noexcept = 0;
};

}  // namespace pw::com
