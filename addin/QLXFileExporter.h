// QLXFileExporter, the class Outlook creates when it loads the add-in: its connection events, its
// ribbon documents, and the ribbon callbacks Outlook calls by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/AddInState.h"
#include "platform/addinhost/Extensibility.h"
#include "platform/com/Dispatch.h"
#include "platform/core/Event.h"
#include "platform/outlook/Outlook.h"
#include "platform/ribbon/Ribbon.h"
#include "shared/SharedObjects.h"

namespace pw {

class QLXFileExporter final : public com::Object,
                              public addinhost::IDTExtensibility2,
                              public ribbon::IRibbonExtensibility,
                              public com::Dispatch {
public:
    // The add-in's start once Outlook runs and its version is good; StartingPoint unless a test says.
    using Start = std::function<void(AddInState&)>;

    explicit QLXFileExporter(AddInState& addin, Start start = {});
    // The instance's termination: whatever the host did before, the add-in lets go of everything.
    ~QLXFileExporter() override;

    com::HRESULT OnConnection(const com::ObjectPtr& Application, addinhost::ext_ConnectMode ConnectMode,
                              const com::ObjectPtr& AddInInst, addinhost::CustomArray& custom) noexcept override;
    com::HRESULT OnDisconnection(addinhost::ext_DisconnectMode RemoveMode, addinhost::CustomArray& custom) noexcept override;
    com::HRESULT OnAddInsUpdate(addinhost::CustomArray& custom) noexcept override;
    com::HRESULT OnStartupComplete(addinhost::CustomArray& custom) noexcept override;
    com::HRESULT OnBeginShutdown(addinhost::CustomArray& custom) noexcept override;

    com::HRESULT GetCustomUI(const std::string& RibbonID, std::string* xml) noexcept override;

    // fncBuildUI, GetSingleItemVisibity, GetMultipleItemsVisibity, GetContentXML, GetStandardXML,
    // GetContextMenus, GetMultipleItemsContextMenu, SubExecuteAction, OnLoad and getImages.
    com::HRESULT Invoke(const std::string& name, const std::vector<com::DispValue>& args, com::DispValue* result,
                        com::ExcepInfo* error) noexcept override;

private:
    void StartUp();
    void Stop() noexcept;
    void WatchForMainWindows();
    void RestartFor(const std::shared_ptr<outlook::Explorer>& explorer);

    SharedObjects& so_;
    AddInState& addin_;
    Start start_;
    // Kept beside the shared reference so that the add-in can start again when the user opens a main
    // window after the last one had closed and the add-in had stopped.
    std::shared_ptr<outlook::Application> application_;
    Subscription newExplorers_;
    Subscription quit_;
};

}  // namespace pw
