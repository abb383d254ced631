set(PLATFORM_SOURCES LinuxLauncher.cpp SplitArguments.cpp AppPath.cpp)
