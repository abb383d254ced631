// The kind of an item, told by its message class the way Outlook tells it.
#pragma once

#include <string_view>

namespace pw::outlook::sim {

enum class ItemKind { Mail, Post, Meeting, Report, Appointment, Task, TaskRequest, Journal, Contact, DistList, Note };

// "IPM.Note" and classes derived from it ("IPM.Note.SMIME") are mail, "IPM.Schedule.Meeting.Request"
// a meeting item, "IPM.Activity" a journal entry, "REPORT.IPM.Note.NDR" a report, and so on.
// A class Outlook has no form for opens as mail.
ItemKind KindOf(std::string_view messageClass);

// Mail, posts and meeting items carry a received time; Outlook's other item objects lack it.
bool HasReceivedTime(ItemKind kind);

}  // namespace pw::outlook::sim
