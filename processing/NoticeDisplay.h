// Where the progress notice shows itself: a headless form has no window, so its painting goes here.
#pragma once

#include <string>

namespace pw {

// What the notice shows: its message and, while the bar is visible, how far the bar stands.
struct NoticeState {
    std::string message;
    bool showsProgress = false;
    int value = 0;  // the bar's position above its minimum
    int max = 0;    // the bar's range
};

class NoticeDisplay {
public:
    virtual ~NoticeDisplay() = default;
    // Shows the state, replacing what was shown before.
    virtual void Draw(const NoticeState& state) = 0;
    // The notice has gone; the next Draw starts afresh. Harmless when nothing is shown.
    virtual void Close() = 0;
};

}  // namespace pw
