# Files of this folder that belong to sv_gui (Qt); every other .cpp is core.
sv_gui_sources(
  Dialogs.cpp
  GridCellDelegate.cpp
  GridTableModel.cpp
  GridView.cpp
  QtText.cpp
  SearchFooter.cpp
  Http.cpp
  Thread.cpp
)
