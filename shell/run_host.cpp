/*
 * Takes a wait and a lock on the current run and gives them back in that order if the serial still
 * matches.
 */
#include "shell/run_host.h"

namespace dungeon {

RunHold::RunHold(IRunHost* host) : host_(host && host->HasRun() ? host : nullptr) {
  if (!host_) return;
  serial_ = host_->RunSerial();
  host_->BeginWait();
  host_->Lock();
}

void RunHold::Release() {
  auto* host = host_;
  // Cleared first, so a second Release, or the destructor after one, does nothing.
  host_ = nullptr;
  if (!host || !host->HasRun() || host->RunSerial() != serial_) return;
  host->EndWait();
  host->Unlock();
}

}  // namespace dungeon
