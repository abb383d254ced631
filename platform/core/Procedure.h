// What a reporting procedure tells the error reporter: its label and the statement it is at.
#pragma once

#include <cstdint>
#include <string_view>

namespace pw {

// A procedure names itself ("FileModule.RunApp") and moves its statement number (10, 20, ...)
// forward as it goes, so that a report says where it failed.
class Procedure {
public:
    explicit constexpr Procedure(std::string_view label) noexcept : label_(label) {}

    void at(std::int16_t statement) noexcept { statement_ = statement; }

    std::string_view label() const noexcept { return label_; }
    std::int16_t statement() const noexcept { return statement_; }

private:
    std::string_view label_;
    std::int16_t statement_ = 0;
};

}  // namespace pw
