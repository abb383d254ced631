set(PLATFORM_SOURCES Err.cpp Identity.cpp Profile.cpp Clock.cpp Random.cpp Unicode.cpp ToInt16.cpp Split.cpp MarkupEscape.cpp)
