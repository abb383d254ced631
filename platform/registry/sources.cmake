set(PLATFORM_SOURCES Hive.cpp RegText.cpp FileRegistry.cpp)
