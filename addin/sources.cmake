set(ADDIN_SOURCES
  XmlText.cpp
  DynamicMenus.cpp
  RibbonXml.cpp
)
