set(PLATFORM_SOURCES FileErr.cpp FileUrl.cpp NameIgnoringCase.cpp PathStyle.cpp TempPath.cpp LinuxTextStream.cpp LinuxFileSystemObject.cpp)
