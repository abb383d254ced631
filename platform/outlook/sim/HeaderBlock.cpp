#include "platform/outlook/sim/HeaderBlock.h"

#include <chrono>
#include <cstdio>

#include "platform/outlook/sim/Mime.h"

namespace pw::outlook::sim {

namespace {

constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

std::string Field(const MessageContent& content, const std::string& name) {
    auto it = content.fields.find(name);
    return it == content.fields.end() ? std::string() : it->second;
}

// A date field ("X-Parchwise-Start: Mon, 6 Nov 2023 08:00:00 +0100") as Outlook shows it; text that
// is no date shows as written.
std::string DateField(const MessageContent& content, const std::string& name, bool withTime = true) {
    const std::string text = Field(content, name);
    if (text.empty()) return text;
    const auto stamp = ParseHeaderDate(text);
    return stamp ? OutlookDateText(*stamp, withTime) : text;
}

std::string Sender(const MessageContent& content) {
    if (content.fromName.empty()) return content.fromAddress;
    if (content.fromAddress.empty() || content.fromAddress == content.fromName) return content.fromName;
    return content.fromName + " <" + content.fromAddress + ">";
}

std::string SentText(const MessageContent& content) {
    return content.sent ? OutlookDateText(*content.sent) : std::string();
}

// The attachments a reader sees listed, by name: not the hidden ones, nor the pictures the body shows.
std::string AttachmentNames(const MessageContent& content) {
    std::string names;
    for (const auto& attachment : content.attachments) {
        if (attachment.hidden || attachment.inBody) continue;
        if (!names.empty()) names += "; ";
        names += attachment.fileName;
    }
    return names;
}

std::string Span(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return from.empty() ? to : from;
    return from + " - " + to;
}

}  // namespace

std::string OutlookDateText(const TimeStamp& stamp, bool withTime) {
    using namespace std::chrono;
    const int offset = withTime ? LocalOffsetMinutes(stamp.utc) : stamp.offsetMinutes;
    const auto local = floor<minutes>(stamp.utc) + minutes(offset);
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const weekday wd{day};
    const hh_mm_ss<minutes> time{local - day};
    char text[96];
    const int hour12 = static_cast<int>(time.hours().count()) % 12;
    if (withTime) {
        std::snprintf(text, sizeof text, "%s, %s %u, %d %d:%02d %s", kWeekdays[wd.c_encoding()],
                      kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<unsigned>(date.day()),
                      static_cast<int>(date.year()), hour12 == 0 ? 12 : hour12,
                      static_cast<int>(time.minutes().count()), time.hours().count() < 12 ? "AM" : "PM");
    } else {
        std::snprintf(text, sizeof text, "%s, %s %u, %d", kWeekdays[wd.c_encoding()],
                      kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<unsigned>(date.day()),
                      static_cast<int>(date.year()));
    }
    return text;
}

std::vector<HeaderRow> HeaderRows(const MessageContent& c, ItemKind kind, const std::string& folderName) {
    std::vector<HeaderRow> rows;
    switch (kind) {
        case ItemKind::Mail:
        case ItemKind::Report:
            rows = {{"From", Sender(c)}, {"Sent", SentText(c)}, {"To", c.to}, {"Cc", c.cc}, {"Subject", c.subject}};
            break;
        case ItemKind::Post:
            rows = {{"From", Sender(c)}, {"Posted At", SentText(c)}, {"Posted To", folderName}, {"Subject", c.subject}};
            break;
        case ItemKind::Meeting:
            rows = {{"From", Sender(c)},   {"Sent", SentText(c)},
                    {"To", c.to},          {"Cc", c.cc},
                    {"Subject", c.subject}, {"When", Span(DateField(c, "Start"), DateField(c, "End"))},
                    {"Where", Field(c, "Location")}};
            break;
        case ItemKind::TaskRequest:
            rows = {{"From", Sender(c)},        {"Sent", SentText(c)},
                    {"To", c.to},               {"Subject", c.subject},
                    {"Due Date", DateField(c, "DueDate", false)}, {"Status", Field(c, "Status")}};
            break;
        case ItemKind::Appointment:
            rows = {{"Subject", c.subject},
                    {"Location", Field(c, "Location")},
                    {"Start", DateField(c, "Start")},
                    {"End", DateField(c, "End")},
                    {"Organizer", c.fromName.empty() ? c.fromAddress : c.fromName}};
            break;
        case ItemKind::Task:
            rows = {{"Subject", c.subject},
                    {"Start Date", DateField(c, "StartDate", false)},
                    {"Due Date", DateField(c, "DueDate", false)},
                    {"Status", Field(c, "Status")},
                    {"Owner", Field(c, "Owner")}};
            break;
        case ItemKind::Journal:
            rows = {{"Subject", c.subject},
                    {"Entry Type", Field(c, "Type")},
                    {"Start", DateField(c, "Start")},
                    {"Duration", Field(c, "Duration")}};
            break;
        case ItemKind::Contact: {
            const std::string fullName = Field(c, "FullName");
            rows = {{"Full Name", fullName.empty() ? c.subject : fullName},
                    {"Company", Field(c, "CompanyName")},
                    {"E-mail", Field(c, "Email1Address")},
                    {"Business", Field(c, "BusinessTelephoneNumber")}};
            break;
        }
        case ItemKind::DistList:
        case ItemKind::Note:
            rows = {{"Subject", c.subject}};
            break;
    }
    // Every kind lists its attachments last, so that one the document does not show leaves a trace.
    rows.push_back({"Attachments", AttachmentNames(c)});
    std::erase_if(rows, [](const HeaderRow& row) { return row.value.empty(); });
    return rows;
}

}  // namespace pw::outlook::sim
