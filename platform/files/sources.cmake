set(PLATFORM_SOURCES FileErr.cpp PathStyle.cpp TempPath.cpp LinuxTextStream.cpp LinuxFileSystemObject.cpp)
