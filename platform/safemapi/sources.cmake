set(PLATFORM_SOURCES sim/SimSafeItem.cpp sim/SimSafeAttachments.cpp sim/SimSafeMapi.cpp)
