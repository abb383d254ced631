// Notes when named steps of a run began and ended, one line each, so that a benchmark can tell where
// a run's time goes. Off unless asked for: a run without it pays one empty pointer test per step.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace pw {

class StepTimes {
public:
    // The environment variable that names the file the lines are added to.
    static constexpr const char* kVariable = "PARCHWISE_STEP_TIMES";

    // Adds to the file `kVariable` names; nothing when it is unset or empty, or the file cannot be
    // opened (the run does not depend on being timed).
    static std::shared_ptr<StepTimes> FromEnvironment();
    // Adds to `file`; nothing when it cannot be opened.
    static std::shared_ptr<StepTimes> AppendingTo(const std::string& file);

    ~StepTimes();
    StepTimes(const StepTimes&) = delete;
    StepTimes& operator=(const StepTimes&) = delete;

    // One line: "<step>\t<begin µs>\t<end µs>", on the steady clock, which all processes of the
    // machine share. Tabs and line breaks in the name become spaces.
    void Note(std::string_view step, std::chrono::steady_clock::time_point begin,
              std::chrono::steady_clock::time_point end) noexcept;

    // Notes the step from its construction to its end; nothing without a StepTimes.
    class Span {
    public:
        Span(StepTimes* times, std::string_view step) : Span(times, {}, step) {}
        // The step's name is `kind` followed by `step`.
        Span(StepTimes* times, std::string_view kind, std::string_view step)
            : times_(times), step_(times ? std::string(kind).append(step) : std::string()),
              begin_(times ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point()) {}
        ~Span() {
            if (times_) times_->Note(step_, begin_, std::chrono::steady_clock::now());
        }
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;

    private:
        StepTimes* times_;
        std::string step_;
        std::chrono::steady_clock::time_point begin_;
    };

private:
    explicit StepTimes(std::FILE* file) : file_(file) {}
    std::FILE* file_;
};

}  // namespace pw
