// A GoogleTest fixture over the shared test bed.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/FixedRandom.h"
#include "tests/support/SharedTestBed.h"

namespace pw::test {

class SharedObjectsFixture : public testing::Test, protected SharedTestBed {
protected:
    forms::FormsRuntime& runtime = forms;
};

}  // namespace pw::test
