// A message's header text (subjects, names, addresses, file names) decoded as mail programs show it.
#pragma once

#include <gmime/gmime.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/outlook/sim/Mime.h"

namespace pw::outlook::sim {

using AddressList = GPtr<InternetAddressList>;

class HeaderDecoder {
public:
    // For the headers of `message` and its parts: raw bytes are read in UTF-8, then in the charsets
    // the message's parts declare, then in windows-1252.
    explicit HeaderDecoder(GMimeMessage* message);

    // The header of `object` as written, folds undone; empty when it has none. An address header
    // that comes twice is read as one list (joined with ","); of other headers the first counts.
    static std::string Raw(GMimeObject* object, const char* name, bool joinAll = false);

    // Unstructured text (a subject) decoded, without blanks around it.
    std::string Text(const std::string& raw) const;
    // The addresses of an address header as written; nothing for empty text.
    AddressList Addresses(const std::string& raw) const;
    // The part's file name: its Content-Disposition's "filename", else its Content-Type's "name";
    // empty when it names none.
    std::string FileName(GMimeObject* part) const;

    const std::vector<std::string>& Charsets() const { return charsets_; }

private:
    std::string Mended(const std::string& raw) const;
    std::string ParameterText(GMimeParamList* parameters, const char* name) const;

    std::vector<std::string> charsets_;  // declared by the parts, in order, without UTF-8 and ASCII
    std::unique_ptr<GMimeParserOptions, decltype(&g_mime_parser_options_free)> options_;
};

}  // namespace pw::outlook::sim
