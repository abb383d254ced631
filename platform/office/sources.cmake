# The office layer's parts that need no office: the Word interfaces' tables, errors, the web-archive
# and XPS writers, the process and watchdog, the preparation of a page for import. The LibreOffice
# implementation is pw_office (CMakeLists.txt).
set(PLATFORM_SOURCES
  WordErrors.cpp
  PaperSizes.cpp
  SaveFormats.cpp
  MoveIntoPlace.cpp
  WebArchive.cpp
  ChildProcess.cpp
  Watchdog.cpp
  XpsWriter.cpp
  OfficeWorkFolder.cpp
  PageEntities.cpp
  PageScanner.cpp
  PageEncoding.cpp
  PictureScope.cpp
  StyleAddresses.cpp
  ImportedPage.cpp
  ReadyProfile.cpp
)
