// The add-in library's registration: its type library, its eight classes under their ProgIDs, and the
// add-in entry that makes Outlook load it at every start.
#pragma once

#include <array>
#include <string>

#include "platform/registry/Registry.h"

namespace pw {

struct ClassRegistration {
    const char* name;
    const char* clsid;
    const char* iid;  // the class's own automation interface, "_" and the class name
};

inline constexpr const char* kTypeLibId = "{8E1B35BF-7A9F-43F1-9673-0337A94AB6C6}";

inline constexpr std::array<ClassRegistration, 8> kAddInClasses{{
    {"cInspectors", "{44A22B4E-EB6F-4F82-8D5D-74C29F5A4EA5}", "{0F891A20-4084-45AD-B344-56B50C9E5D60}"},
    {"cExplorer", "{A7724EE7-7EE2-4A79-923C-45665FC76A80}", "{699AAE7E-8AA1-4513-855B-AFA70CAE8C88}"},
    {"cExplorersEvent", "{B1E2262D-B061-407B-87FA-1E000BECBFEA}", "{DB1D32DB-E4E8-40C1-B720-0DDBEBD8A87D}"},
    {"cStandardTB", "{ED751FF4-2015-4302-BA50-FC0FB8A8501D}", "{D4FF96EB-E8DE-4AEE-93AA-BB58B6DB4F59}"},
    {"QLXFileExporter", "{0DBA0C02-ACDE-4AAB-86CC-E9AEEFDA95DA}", "{69F8CC6C-F78F-426C-8426-0C98F39ABA5E}"},
    {"cExportToFile", "{1540CB3E-E9DB-471B-A188-4410F0201371}", "{CD22D03B-E89E-4DA2-8430-79E40EC8136B}"},
    {"cForwadAsAttachment", "{E916E4FE-BC3D-41AA-A636-D4D9846C9320}", "{16E9543B-C045-4FD0-AB8C-767B4C613DFD}"},
    {"cMonitoringFolder", "{C5FD3448-E66A-4283-A851-937B09420C7B}", "{F0DF6ECF-283B-4501-8E92-F2AB37EBB647}"},
}};

// "Parchwise" and the class name.
std::string ProgIdOf(const ClassRegistration& entry);

inline constexpr const char* kConnectProgId = "Parchwise.QLXFileExporter";
// Outlook's per-user add-in entries, below HKEY_CURRENT_USER.
inline constexpr const char* kOutlookAddinsKey = "Software\\Microsoft\\Office\\Outlook\\Addins";

// Writes the registration for the library at `libraryPath`; raises pw::Err for a write the registry refuses.
void RegisterAddIn(registry::Registry& registry, const std::string& libraryPath);
// Removes exactly the keys RegisterAddIn writes; keys already gone are no error.
void UnregisterAddIn(registry::Registry& registry);

}  // namespace pw
