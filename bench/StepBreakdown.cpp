#include "bench/StepBreakdown.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pw::bench {

namespace {

constexpr const char* kItem = "item";

struct Span {
    std::string step;
    long long beginUs = 0, endUs = 0;
};

std::vector<Span> ReadSpans(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("the run noted no step times in " + file.string());
    std::vector<Span> spans;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Span span;
        std::string begin, end;
        if (!std::getline(fields, span.step, '\t') || !std::getline(fields, begin, '\t') || !std::getline(fields, end))
            throw std::runtime_error("unreadable step time: " + line);
        span.beginUs = std::stoll(begin);
        span.endUs = std::stoll(end);
        spans.push_back(std::move(span));
    }
    return spans;
}

}  // namespace

StepBreakdown ReadStepBreakdown(const std::filesystem::path& file, Clock::time_point ended) {
    const std::vector<Span> spans = ReadSpans(file);
    std::vector<Span> items;
    for (const Span& span : spans)
        if (span.step == kItem) items.push_back(span);
    std::sort(items.begin(), items.end(), [](const Span& a, const Span& b) { return a.beginUs < b.beginUs; });
    if (items.size() < 2) throw std::runtime_error("the run noted fewer than two items in " + file.string());

    StepBreakdown breakdown;
    breakdown.items = static_cast<int>(items.size()) - 1;
    const double count = breakdown.items;
    auto addTo = [&](std::vector<std::pair<std::string, double>>& rows, const std::string& step, double ms) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == step; });
        if (row == rows.end()) row = rows.insert(row, {step, 0.0});
        row->second += ms / count;
    };
    auto add = [&](const std::string& step, double ms) { addTo(breakdown.msPerItem, step, ms); };
    for (std::size_t i = 1; i < items.size(); ++i) {
        const Span& item = items[i];
        double noted = 0;
        for (const Span& span : spans) {
            if (span.step == kItem || span.beginUs < item.beginUs || span.beginUs > item.endUs) continue;
            const double ms = static_cast<double>(span.endUs - span.beginUs) / 1000.0;
            add(span.step, ms);
            noted += ms;
        }
        breakdown.ownMs += (static_cast<double>(item.endUs - item.beginUs) / 1000.0 - noted) / count;
        breakdown.betweenMs += static_cast<double>(item.beginUs - items[i - 1].endUs) / 1000.0 / count;
    }
    const double endUs =
        static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(ended.time_since_epoch()).count());
    breakdown.endMs = (endUs - static_cast<double>(items.back().endUs)) / 1000.0 / count;
    for (const Span& span : spans)
        if (span.beginUs >= items.back().endUs)
            addTo(breakdown.endStepsMs, span.step, static_cast<double>(span.endUs - span.beginUs) / 1000.0);
    return breakdown;
}

void PrintStepBreakdown(const StepBreakdown& breakdown) {
    std::printf("    where an item's time goes after the first (mean of %d items, ms per item):\n", breakdown.items);
    double sum = 0;
    for (const auto& [step, ms] : breakdown.msPerItem) {
        std::printf("      %-42s %7.1f\n", step.c_str(), ms);
        sum += ms;
    }
    std::printf("      %-42s %7.1f\n", "the executable's own work in the item", breakdown.ownMs);
    std::printf("      %-42s %7.1f\n", "between items", breakdown.betweenMs);
    std::printf("      %-42s %7.1f\n", "after the last item, shared out", breakdown.endMs);
    for (const auto& [step, ms] : breakdown.endStepsMs) std::printf("        of which %-34s %7.1f\n", step.c_str(), ms);
    std::printf("      %-42s %7.1f\n", "sum", sum + breakdown.ownMs + breakdown.betweenMs + breakdown.endMs);
}

}  // namespace pw::bench
