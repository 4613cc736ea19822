# The dialogs of the desktop program (settings, point properties) with the
# pieces the window wires to them, and the help document StakoraHelp.pdf.
# Included from src/CMakeLists.txt, so paths are relative to src/.
add_library(stakora_dialogs STATIC
  dialogs/PntNameCompose.h dialogs/PntNameCompose.cpp
  dialogs/PntPropDlg.h dialogs/PntPropDlg.cpp
  dialogs/PntPropRow.h dialogs/PntPropRow.cpp
  dialogs/StakoraSetup.h dialogs/StakoraSetup.cpp
  dialogs/HelpDocument.h dialogs/HelpDocument.cpp
)
target_include_directories(stakora_dialogs PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(stakora_dialogs PUBLIC stakora_core Qt6::Gui Qt6::Widgets)

# The help document: HTML in the tree, set into a PDF by a small tool of ours
# (QPdfWriter with a CJK font), placed beside the stakora executable and
# installed beside it.
add_executable(stakora-makehelp dialogs/help/MakeHelpPdf.cpp)
target_link_libraries(stakora-makehelp PRIVATE Qt6::Gui)

set(STAKORA_HELP_HTML ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/help/StakoraHelp.html)
set(STAKORA_HELP_PDF ${CMAKE_CURRENT_BINARY_DIR}/StakoraHelp.pdf CACHE INTERNAL "The help document in the build tree")
add_custom_command(
  OUTPUT ${STAKORA_HELP_PDF}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:stakora-makehelp> ${STAKORA_HELP_HTML} ${STAKORA_HELP_PDF}
  DEPENDS stakora-makehelp ${STAKORA_HELP_HTML}
  COMMENT "Writing the help document StakoraHelp.pdf"
  VERBATIM)
add_custom_target(stakora_help ALL DEPENDS ${STAKORA_HELP_PDF})

include(GNUInstallDirs)
install(FILES ${STAKORA_HELP_PDF} DESTINATION ${CMAKE_INSTALL_BINDIR})
