set(PLATFORM_SOURCES SimRibbon.cpp)
