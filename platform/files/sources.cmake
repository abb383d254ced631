set(PLATFORM_SOURCES FileErr.cpp FileUrl.cpp PathStyle.cpp TempPath.cpp PrivateFolder.cpp LiesInside.cpp LinuxTextStream.cpp LinuxFileSystemObject.cpp)
