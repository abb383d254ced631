// The add-in's shared objects over a scripted responder, and a way to read back the one error report.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/com/Activation.h"
#include "platform/core/Identity.h"
#include "platform/core/Random.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"
#include "shared/SharedObjects.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedResponder.h"

namespace pw::test {

// Draws the given fractions in turn, then 0.
class FixedRandom final : public Random {
public:
    explicit FixedRandom(std::deque<double> fractions) : fractions_(std::move(fractions)) {}
    double Rnd() override {
        if (fractions_.empty()) return 0;
        const double f = fractions_.front();
        fractions_.pop_front();
        return f;
    }

private:
    std::deque<double> fractions_;
};

class SharedObjectsFixture : public testing::Test {
protected:
    SharedObjectsFixture() {
        // The error-report form hands its text to the test before the script closes it.
        responder.onForm([this](forms::Form& form) {
            if (form.Name() == "frmErrorReport") report = form.control("txtReport").Text;
        });
    }

    bool reported() const { return so.errorReported; }
    // The report names the label and the error number.
    void expectReport(const std::string& label, std::int32_t number) const {
        ASSERT_TRUE(so.errorReported) << "no error was reported";
        EXPECT_NE(report.find("In Function: " + label + "\r\n"), std::string::npos) << report;
        EXPECT_NE(report.find("Exception Number: " + std::to_string(number) + "\r\n"), std::string::npos) << report;
    }

    ScriptedResponder responder;
    ManualClock clock;
    forms::FormsRuntime runtime{responder, clock, AddInIdentity().shortTitle};
    com::Activation activation;
    SharedObjects so{AddInIdentity(), runtime, activation};
    std::string report;
};

}  // namespace pw::test
