set(ADDIN_SOURCES
  AppVersion.cpp
  PaperSizeList.cpp
  SettingsForm.cpp
  AboutForm.cpp
)
