// A GoogleTest fixture over the shared test bed.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/FixedRandom.h"
#include "tests/support/SharedBed.h"

namespace pw::test {

class SharedObjectsBed : public testing::Test, protected SharedBed {
protected:
    forms::FormsRuntime& runtime = forms;
};

}  // namespace pw::test
