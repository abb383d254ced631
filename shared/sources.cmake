set(SHARED_SOURCES
  SharedObjects.cpp
  ErrorReporter.cpp
  ErrorReportForm.cpp
  OutlookAccess.cpp
)
