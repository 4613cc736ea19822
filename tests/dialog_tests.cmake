# The dialogs (settings, point properties), DH.ini and the help document.
# Included from tests/CMakeLists.txt when the desktop program is built.

# DH.ini and the start stake: core only.
stakora_add_test(test_settings test_settings.cpp)

# The real dialogs, offscreen, with an application object of their own.
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets)
add_executable(test_dialogs
  test_dialogs_main.cpp
  test_pntprop_dlg.cpp
  test_setup_dlg.cpp
  test_help_document.cpp
)
target_link_libraries(test_dialogs PRIVATE stakora_dialogs Qt6::Widgets GTest::gtest)
target_include_directories(test_dialogs PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(test_dialogs PRIVATE STAKORA_HELP_PDF="${STAKORA_HELP_PDF}")
add_dependencies(test_dialogs stakora_help)
gtest_discover_tests(test_dialogs DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
