// Any automation object a ProgID can name; callers cast to the interface they expect.
#pragma once

#include <memory>

namespace pw::com {

class Object {
public:
    virtual ~Object() = default;
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace pw::com
