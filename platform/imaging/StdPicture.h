// Stands in for the standard picture object: a loaded picture and its size.
#pragma once

#include "platform/com/Object.h"

namespace pw::imaging {

// HIMETRIC: hundredths of a millimetre, the unit the picture object gives its size in.
class StdPicture : public com::Object {
public:
    virtual double Width() const = 0;
    virtual double Height() const = 0;
};

}  // namespace pw::imaging
