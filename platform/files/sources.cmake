set(PLATFORM_SOURCES FileErr.cpp FileUrl.cpp DataUrl.cpp PathStyle.cpp TempPath.cpp LinuxTextStream.cpp LinuxFileSystemObject.cpp)
