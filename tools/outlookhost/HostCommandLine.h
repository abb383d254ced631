// The host program's command line: options, then the steps a person wants Outlook to take, in order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/outlookhost/DesktopResponder.h"

namespace pw::host {

struct Step {
    enum class Kind { Register, Unregister, Folder, Select, Open, Click, Ribbon, Menu, Bar, Watch };
    Kind kind;
    std::vector<std::string> values;  // a path, subjects, an id or seconds
};

struct HostCommandLine {
    std::string profile;  // empty: the user's profile folder
    std::string version = "16.0.0.10000";
    std::vector<Answer> answers;
    bool waitForPrograms = false;
    bool help = false;  // print the usage and do nothing else
    std::vector<Step> steps;
};

// Parses the arguments after the program name; nothing, with `error` set, for a wrong line. Answer
// files named by --answers are read here, one answer a line ("#" begins a comment).
std::optional<HostCommandLine> ParseHostCommandLine(const std::vector<std::string>& args, std::string& error);

inline constexpr const char* kHostUsage = R"usage(usage: OutlookHost [options] steps...
options:
  --profile DIR       the profile folder with the stores (default: $PARCHWISE_PROFILE, else
                      $XDG_CONFIG_HOME/parchwise, else ~/.config/parchwise)
  --version V         Outlook's version (default 16.0.0.10000; 12.x is Outlook 2007)
  --answer A          answer the next question of its kind: ok, cancel, yes, no, file=PATH, folder=PATH,
                      outlook-folder=\\Store\Folder, click=CONTROL (a form's control; a form takes
                      the clicks in turn until it closes)
  --answers FILE      answers from a file, one a line
  --wait              before ending, wait for the programs the add-in started
  --help              print this and do nothing else
steps, in the order given:
  --register LIB      register an add-in library (as regsvr32 does)
  --unregister LIB    unregister it
  --folder PATH       show a folder in the main window: "\\Store\Folder" or Store/Folder
  --select SUBJECT    select the items with these subjects (repeat it for several)
  --open SUBJECT      open the item in its own window
  --click ID          click a button of the active window's ribbon, or MENU/ID for a row of a menu; on a
                      main window without it, a control of its command bar by its captions, popup by
                      popup ("Export.../As Adobe Portable document (*.pdf)")
  --ribbon RIBBONID   print the customUI the add-ins give for a ribbon id
  --menu MENUID       print a dynamic menu's content on the active window's ribbon
  --bar               print the command bars the add-ins put on the main window in front
  --watch SECONDS     keep Outlook running that long: .eml files put into its folders arrive as new mail
)usage";

}  // namespace pw::host
