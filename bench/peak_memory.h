#pragma once
// The process's resident size, now ("VmRSS" of /proc/self/status) or its peak so far ("VmHWM"), in MiB;
// 0 where unknown. And the heap's bytes handed out and not freed, in MiB: set beside the resident size it
// tells memory held from memory the allocator keeps after it was freed.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
inline double HeapInUseMiB() {
#if defined(__GLIBC__)
  struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
  return 0;
#endif
}

}  // namespace dungeon::bench
