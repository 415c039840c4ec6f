# Files of this folder that belong to sv_gui (Qt); every other .cpp is core.
sv_gui_sources(
  Application.cpp
  CreateForms.cpp
  LangMessageBox.cpp
  Main.cpp
  MainCatalog.cpp
  MainLayout.cpp
  MainFile.cpp
  MainMenu.cpp
  MainOpen.cpp
  MainRecent.cpp
)
