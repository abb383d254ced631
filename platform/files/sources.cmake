set(PLATFORM_SOURCES FileErr.cpp FileUrl.cpp DataUrl.cpp NameIgnoringCase.cpp PathStyle.cpp TempPath.cpp LinuxTextStream.cpp LinuxFileSystemObject.cpp)
