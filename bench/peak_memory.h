#pragma once
// The process's resident size, now ("VmRSS" of /proc/self/status) or its peak so far ("VmHWM"), in MiB;
// 0 where unknown.
#include <fstream>
#include <string>

namespace dungeon::bench {

inline double StatusMiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;  // the figure is in kB
  return 0;
}
inline double PeakResidentMiB() { return StatusMiB("VmHWM:"); }
inline double ResidentMiB() { return StatusMiB("VmRSS:"); }

}  // namespace dungeon::bench
