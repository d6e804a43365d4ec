// The signals that end a process at once (a crash, an abort) reported on stderr before they
// take their default effect, so that such an end is never silent.
#pragma once

namespace host {

// Installs the reports once per process, for each signal that has no handler yet (a
// sanitizer's own is left in place).
void InstallFatalSignalReports();

}  // namespace host
