# The simulated Outlook: the Linux implementation of Outlook.h.
set(PLATFORM_SOURCES
  sim/EmlReader.cpp
  sim/EmlWriter.cpp
  sim/Faults.cpp
  sim/Mime.cpp
  sim/Session.cpp
  sim/SimApplication.cpp
  sim/SimAttachments.cpp
  sim/SimExplorer.cpp
  sim/SimExplorers.cpp
  sim/SimFolder.cpp
  sim/SimFolders.cpp
  sim/SimItems.cpp
  sim/SimMailItem.cpp
  sim/SimNameSpace.cpp
  sim/SimOutlook.cpp
)
