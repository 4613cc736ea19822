# The main window, its list and header controls and the graph, run offscreen
# with scripted answers. Included from tests/CMakeLists.txt when the desktop
# program is built.
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets Test)
add_executable(test_gui
  test_gui_main.cpp
  test_main_window.cpp
  test_window_editing.cpp
  test_list_controls.cpp
  test_graph.cpp
)
target_link_libraries(test_gui PRIVATE stakora_window Qt6::Widgets Qt6::Test GTest::gtest)
target_include_directories(test_gui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
gtest_discover_tests(test_gui DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
