set(PLATFORM_SOURCES Activation.cpp)
