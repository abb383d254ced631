set(PLATFORM_SOURCES PugiDOMNode.cpp PugiDOMDocument.cpp XmlClasses.cpp)
