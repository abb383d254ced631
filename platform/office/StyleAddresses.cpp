#include "platform/office/StyleAddresses.h"

#include "platform/core/AsciiText.h"
#include "platform/office/PageScanner.h"

namespace pw::office {

namespace {

constexpr auto npos = std::string_view::npos;

std::size_t FindUrl(std::string_view css, std::size_t from) {
    for (std::size_t at = css.find('(', from); at != npos; at = css.find('(', at + 1))
        if (at >= from + 3 && LowerAscii(css.substr(at - 3, 3)) == "url") return at - 3;
    return npos;
}

// Just after the ")" that closes the "(" at `open`, counting nested brackets; the end of the text
// when there is none.
std::size_t UrlEnd(std::string_view css, std::size_t open) {
    int depth = 1;
    for (std::size_t i = open + 1; i < css.size(); ++i) {
        if (css[i] == '(') {
            ++depth;
        } else if (css[i] == ')') {
            if (depth <= 1) return i + 1;
            --depth;
        }
    }
    return css.size();
}

std::string_view Stripped(std::string_view text, char c) {
    while (!text.empty() && text.front() == c) text.remove_prefix(1);
    while (!text.empty() && text.back() == c) text.remove_suffix(1);
    return text;
}

// The address the office takes from a url(...): spaces, then single quotes, then spaces again stripped.
std::string_view AddressIn(std::string_view css, std::size_t at, std::size_t end) {
    const std::size_t open = at + 4;
    const std::size_t close = end > open && css[end - 1] == ')' ? end - 1 : end;
    return Stripped(Stripped(Stripped(css.substr(open, close - open), ' '), '\''), ' ');
}

}  // namespace

std::string ConfineStyleAddresses(std::string_view css, const PictureScope& scope, const std::filesystem::path& base) {
    std::string confined;
    std::size_t done = 0;
    for (std::size_t at = FindUrl(css, 0); at != npos;) {
        const std::size_t end = UrlEnd(css, at + 3);
        const std::string_view address = AddressIn(css, at, end);
        if (LowerAscii(address.substr(0, 5)) == "data:") {
            // Kept as written; any "url(" inside it is still looked at.
            at = FindUrl(css, at + 4);
            continue;
        }
        const std::optional<std::string> admitted = scope.Admit(address, base);
        confined.append(css.substr(done, at - done));
        confined += admitted ? "url(" + *admitted + ")" : std::string("none");
        done = end;
        at = FindUrl(css, end);
    }
    confined.append(css.substr(done));
    return confined;
}

}  // namespace pw::office
