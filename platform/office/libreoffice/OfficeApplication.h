// Word's Application object over one office process.
#pragma once

#include <memory>

#include "platform/office/Word.h"
#include "platform/office/libreoffice/LazySession.h"

namespace pw::office {

// Every call goes through one LazySession shared with the Documents collections it hands out. Quit
// raises for any SaveChanges other than wdDoNotSaveChanges before ending the session.
class OfficeApplication final : public word::Application {
public:
    explicit OfficeApplication(LibreOfficeOptions options);

    void SetVisible(bool visible) override;
    std::string Version() override;
    std::shared_ptr<word::Documents> Documents() override;
    void Quit(int SaveChanges) override;

private:
    std::shared_ptr<LazySession> session_;
};

}  // namespace pw::office
