set(PLATFORM_SOURCES MemoryRecordset.cpp)
