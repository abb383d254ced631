set(PLATFORM_SOURCES LinuxLauncher.cpp ArgumentText.cpp AppPath.cpp)
