set(PLATFORM_SOURCES Control.cpp Form.cpp FormsRuntime.cpp MsgBox.cpp ConsoleResponder.cpp OptionGroup.cpp)
