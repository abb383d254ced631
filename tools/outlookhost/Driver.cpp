#include "tools/outlookhost/Driver.h"

#include <cstdio>

#include "platform/core/Err.h"
#include "tools/outlookhost/OutlookHost.h"

namespace pw::host {

namespace {

std::string Hex(com::HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

}  // namespace

int RunSteps(const HostCommandLine& line, const std::filesystem::path& profile, const com::ProcessServices& services,
             DesktopResponder& desktop, LibraryLoader& loader, std::ostream& out) {
    for (const Answer& answer : line.answers) desktop.Add(answer);
    OutlookHost host(HostOptions{profile, line.version}, services, loader, out);
    int exitCode = 0;
    for (const Step& step : line.steps) {
        const std::string value = step.values.empty() ? std::string() : step.values.front();
        try {
            if (step.kind == Step::Kind::Register || step.kind == Step::Kind::Unregister) {
                const bool registering = step.kind == Step::Kind::Register;
                const com::HRESULT hr = registering ? host.AddIns().Register(value) : host.AddIns().Unregister(value);
                out << (registering ? "Registered " : "Unregistered ") << value;
                if (hr != com::S_OK) {
                    out << " failed: " << Hex(hr);
                    exitCode = 1;
                }
                out << std::endl;
                continue;
            }
            if (!host.Running()) {
                try {
                    host.Start();
                } catch (const Err& err) {
                    // Without Outlook no later step can be taken.
                    out << "Outlook did not start: " << err.description() << std::endl;
                    return 1;
                }
            }
            switch (step.kind) {
                case Step::Kind::Folder: host.ShowFolder(value); break;
                case Step::Kind::Select: host.Select(step.values); break;
                case Step::Kind::Open: host.Open(value); break;
                case Step::Kind::Click:
                    if (!host.Click(value)) exitCode = 1;
                    break;
                case Step::Kind::Ribbon: out << host.RibbonXml(value) << std::endl; break;
                case Step::Kind::Menu: {
                    const auto xml = host.MenuXml(value);
                    if (xml) out << *xml << std::endl;
                    else {
                        out << "No dynamic menu " << value << " on the ribbon of the active window" << std::endl;
                        exitCode = 1;
                    }
                    break;
                }
                case Step::Kind::Bar: host.PrintBars(); break;
                case Step::Kind::Watch: host.Watch(std::chrono::seconds(std::stoll(value))); break;
                default: break;
            }
        } catch (const Err& err) {
            out << "Cannot: " << err.description() << (err.source().empty() ? "" : " (" + err.source() + ")") << std::endl;
            exitCode = 1;
        }
    }
    host.Stop();
    return exitCode;
}

}  // namespace pw::host
