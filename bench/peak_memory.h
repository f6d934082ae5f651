#pragma once
// The process's peak resident size so far ("VmHWM" of /proc/self/status), in MiB; 0 where unknown.
#include <fstream>
#include <string>

namespace dungeon::bench {

inline double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // the figure is in kB
  return 0;
}

}  // namespace dungeon::bench
