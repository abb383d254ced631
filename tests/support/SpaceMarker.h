// A path as the system's command lines carry it: every space written "[WS]".
#pragma once

#include <filesystem>
#include <string>

namespace pw::test {

// Written here apart from the code under test, so that a test states the marked text it expects.
inline std::string EncodeSpaces(const std::filesystem::path& path) {
    std::string text;
    for (const char c : path.string()) text += c == ' ' ? std::string("[WS]") : std::string(1, c);
    return text;
}

}  // namespace pw::test
