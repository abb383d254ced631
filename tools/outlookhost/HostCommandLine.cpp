#include "tools/outlookhost/HostCommandLine.h"

#include <fstream>
#include <map>
#include <set>

namespace pw::host {

namespace {

bool ReadAnswers(const std::string& file, std::vector<Answer>& answers, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the answers in " + file;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto answer = ParseAnswer(line);
        if (!answer) {
            error = "not an answer: " + line;
            return false;
        }
        answers.push_back(*answer);
    }
    return true;
}

}  // namespace

std::optional<HostCommandLine> ParseHostCommandLine(const std::vector<std::string>& args, std::string& error) {
    static const std::map<std::string, Step::Kind> kSteps = {
        {"--register", Step::Kind::Register}, {"--unregister", Step::Kind::Unregister},
        {"--folder", Step::Kind::Folder},     {"--select", Step::Kind::Select},
        {"--open", Step::Kind::Open},         {"--click", Step::Kind::Click},
        {"--ribbon", Step::Kind::Ribbon},     {"--menu", Step::Kind::Menu},
        {"--watch", Step::Kind::Watch},
    };
    static const std::set<std::string> kValueOptions = {"--profile", "--version", "--answer", "--answers"};
    HostCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        if (arg == "--wait") {
            line.waitForPrograms = true;
            continue;
        }
        if (arg == "--bar") {
            line.steps.push_back(Step{Step::Kind::Bar, {}});
            continue;
        }
        // An option is known before its value is asked for, so that a misspelt one is named as such
        // also at the end of the line.
        const auto step = kSteps.find(arg);
        if (!kValueOptions.contains(arg) && step == kSteps.end()) {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (arg == "--profile") {
            line.profile = value;
        } else if (arg == "--version") {
            line.version = value;
        } else if (arg == "--answer") {
            auto answer = ParseAnswer(value);
            if (!answer) {
                error = "not an answer: " + value;
                return std::nullopt;
            }
            line.answers.push_back(*answer);
        } else if (arg == "--answers") {
            if (!ReadAnswers(value, line.answers, error)) return std::nullopt;
        } else {
            // Subjects named one after the other make one selection.
            if (step->second == Step::Kind::Select && !line.steps.empty() && line.steps.back().kind == Step::Kind::Select)
                line.steps.back().values.push_back(value);
            else
                line.steps.push_back(Step{step->second, {value}});
            if (step->second == Step::Kind::Watch &&
                (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)) {
                error = "--watch takes whole seconds";
                return std::nullopt;
            }
        }
    }
    return line;
}

}  // namespace pw::host
