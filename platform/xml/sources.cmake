set(PLATFORM_SOURCES PugiDOMNode.cpp PugiDOMDocument.cpp RefusedDocuments.cpp XmlClasses.cpp)
