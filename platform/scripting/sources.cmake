set(PLATFORM_SOURCES TextCompare.cpp OrderedDictionary.cpp LinuxWshShell.cpp ScriptingClasses.cpp)
