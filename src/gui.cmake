# The desktop program: the main window as a library (the GUI tests link the
# real window) and the tiny program around it. Included from
# src/CMakeLists.txt, so paths are relative to src/.
add_library(stakora_window STATIC
  app/CommandIds.h
  app/TqStakoraDlg.h app/TqStakoraDlg.cpp
  app/QtUserPrompt.h app/QtUserPrompt.cpp
  app/ToolbarImages.h app/ToolbarImages.cpp
  controls/HeaderCtrlCl.h controls/HeaderCtrlCl.cpp
  controls/ListCtrlCl.h controls/ListCtrlCl.cpp
  dialogs/AboutDlg.h dialogs/AboutDlg.cpp
  outside/DaoHengGraph.h outside/DaoHengGraph.cpp
  res/stakora.qrc
)
set_target_properties(stakora_window PROPERTIES AUTORCC ON)
target_include_directories(stakora_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(stakora_window PUBLIC stakora_core Qt6::Gui Qt6::Widgets)
if(TARGET stakora_dialogs)
  target_link_libraries(stakora_window PUBLIC stakora_dialogs)
endif()

add_executable(stakora app/main.cpp)
target_link_libraries(stakora PRIVATE stakora_window)

# Installed beside its help document StakoraHelp.pdf, where the help command
# looks for it.
include(GNUInstallDirs)
install(TARGETS stakora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
