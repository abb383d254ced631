#include "bench/JobFile.h"

#include <pugixml.hpp>

#include <stdexcept>
#include <string>

namespace pw::bench {

void WriteJobFile(const std::filesystem::path& file, const std::vector<JobEntry>& entries, std::int32_t format) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("DocumentProcess");
    for (const JobEntry& entry : entries) {
        pugi::xml_node convert = root.append_child("ConvertFile");
        convert.append_child("Format").text().set(std::to_string(format).c_str());
        convert.append_child("SourceFile").text().set(entry.source.c_str());
        convert.append_child("DestinationFile").text().set(entry.destination.c_str());
        convert.append_child("AttachmentTempFolder");
    }
    if (!document.save_file(file.c_str(), "", pugi::format_raw))
        throw std::runtime_error("cannot write the job file " + file.string());
}

}  // namespace pw::bench
