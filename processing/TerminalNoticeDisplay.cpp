#include "processing/TerminalNoticeDisplay.h"

#include <unistd.h>

#include <iostream>
#include <string>

namespace pw {

namespace {

class TerminalNoticeDisplay final : public NoticeDisplay {
public:
    TerminalNoticeDisplay(std::ostream& out, bool inPlace) : out_(out), inPlace_(inPlace) {}

    void Draw(const NoticeState& state) override {
        std::string line = state.message;
        if (state.showsProgress)
            line += " (" + std::to_string(state.value) + " of " + std::to_string(state.max) + ")";
        // A repaint that changes nothing writes nothing, so a log keeps one line per change.
        if (shown_ && line == last_) return;
        if (inPlace_) {
            out_ << '\r' << line;
            // Blank what a longer line before left behind.
            if (line.size() < last_.size()) out_ << std::string(last_.size() - line.size(), ' ');
        } else {
            out_ << line << '\n';
        }
        out_.flush();
        last_ = std::move(line);
        shown_ = true;
    }

    void Close() override {
        if (shown_ && inPlace_) {
            out_ << '\n';
            out_.flush();
        }
        shown_ = false;
        last_.clear();
    }

private:
    std::ostream& out_;
    bool inPlace_;
    bool shown_ = false;
    std::string last_;
};

}  // namespace

std::unique_ptr<NoticeDisplay> MakeTerminalNoticeDisplay(std::ostream& out, bool inPlace) {
    return std::make_unique<TerminalNoticeDisplay>(out, inPlace);
}

std::unique_ptr<NoticeDisplay> MakeStderrNoticeDisplay() {
    return MakeTerminalNoticeDisplay(std::cerr, isatty(STDERR_FILENO) == 1);
}

}  // namespace pw
