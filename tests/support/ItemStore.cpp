#include "tests/support/ItemStore.h"

#include <glib.h>

#include <fstream>
#include <stdexcept>

namespace pw::test {

namespace fs = std::filesystem;

namespace {
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
        out += c;
    }
    return out;
}
}  // namespace

fs::path PutItem(const fs::path& profile, const std::string& folder, const std::string& fileName,
                 const std::string& emlText) {
    const fs::path dir = profile / "Stores" / folder;
    fs::create_directories(dir);
    const fs::path file = dir / fileName;
    std::ofstream(file, std::ios::binary) << WithCrLf(emlText);
    return file;
}

fs::path PutFixtureItem(const fs::path& profile, const std::string& folder, const std::string& fixture) {
    const fs::path dir = profile / "Stores" / folder;
    fs::create_directories(dir);
    fs::copy_file(fs::path(PW_TEST_DATA) / "items" / fixture, dir / fixture, fs::copy_options::overwrite_existing);
    return dir / fixture;
}

std::string ItemText(const std::string& messageClass, const std::string& subject, const std::string& headers,
                     const std::string& body) {
    return "From: Anna Berg <anna.berg@example.org>\n"
           "To: Carl Dane <carl.dane@example.com>\n"
           "Subject: " + subject + "\n"
           "Date: Thu, 2 Nov 2023 09:14:02 +0100\n"
           "X-Parchwise-Message-Class: " + messageClass + "\n" + headers +
           "MIME-Version: 1.0\n"
           "Content-Type: text/plain; charset=utf-8\n"
           "\n" + body;
}

std::string MailWithParts(const std::string& subject, const std::vector<PartSpec>& parts,
                          const std::string& htmlBody) {
    std::string text = "From: Anna Berg <anna.berg@example.org>\n"
                       "To: Carl Dane <carl.dane@example.com>\n"
                       "Subject: " + subject + "\n"
                       "Date: Thu, 2 Nov 2023 09:14:02 +0100\n"
                       "MIME-Version: 1.0\n"
                       "Content-Type: multipart/mixed; boundary=\"part\"\n\n"
                       "--part\n";
    text += htmlBody.empty() ? "Content-Type: text/plain; charset=utf-8\n\nSee the attachments.\n"
                             : "Content-Type: text/html; charset=utf-8\n\n" + htmlBody + "\n";
    for (const auto& part : parts) {
        gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(part.bytes.data()), part.bytes.size());
        text += "--part\nContent-Type: application/octet-stream\n"
                "Content-Disposition: attachment; filename=\"" + part.fileName + "\"\n"
                "Content-Transfer-Encoding: base64\n";
        if (!part.contentId.empty()) text += "Content-ID: <" + part.contentId + ">\n";
        if (part.hidden) text += "X-Parchwise-Attachment-Hidden: true\n";
        text += "\n" + std::string(encoded) + "\n";
        g_free(encoded);
    }
    return text + "--part--\n";
}

std::shared_ptr<outlook::Item> FindItem(outlook::Application& app, const std::string& folder,
                                        const std::string& subject) {
    auto current = app.GetNamespace("MAPI")->Folders();
    std::shared_ptr<outlook::Folder> found;
    std::size_t start = 0;
    while (start <= folder.size()) {
        auto slash = folder.find('/', start);
        if (slash == std::string::npos) slash = folder.size();
        found = current->Item(folder.substr(start, slash - start));
        current = found->Folders();
        start = slash + 1;
    }
    auto items = found->Items();
    for (int i = 1; i <= items->Count(); ++i) {
        if (items->Item(i)->Subject() == subject) return items->Item(i);
    }
    throw std::runtime_error("no item \"" + subject + "\" in " + folder);
}

}  // namespace pw::test
