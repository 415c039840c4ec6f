# Files of this folder that belong to sv_gui (Qt); every other .cpp is core.
sv_gui_sources(
  Newcatalog.cpp
  Progress.cpp
  Thprogrpos.cpp
  TimerJobs.cpp
)
