set(PLATFORM_SOURCES sim/SimCommandBarModel.cpp)
