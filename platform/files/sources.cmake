set(PLATFORM_SOURCES FileErr.cpp FileUrl.cpp DataUrl.cpp PathStyle.cpp TempPath.cpp PrivateFolder.cpp LiesInside.cpp WriteAccess.cpp LinuxTextStream.cpp LinuxFileSystemObject.cpp)
