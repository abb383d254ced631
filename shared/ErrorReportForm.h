// frmErrorReport: tells the user a report was made, shows it on request, offers the mail to the maker.
#pragma once

#include "platform/forms/Form.h"

namespace pw {

struct SharedObjects;

class ErrorReportForm final : public forms::Form {
public:
    static constexpr int kCollapsedHeight = 3150;
    static constexpr int kExpandedHeight = 5535;

    explicit ErrorReportForm(SharedObjects& so);

private:
    void Form_Load() override;
    void cmdViewReport_Click();
    void cmdOpenEmail_Click();
    void cmdCancel_Click();
    void lblClickHere_Click();

    SharedObjects& so_;
};

}  // namespace pw
