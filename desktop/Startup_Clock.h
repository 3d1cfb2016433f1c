#pragma once
// How long this process has been running, for measuring start-up: launch to the title's first frame.
// Wall times never go into the trace (it must stay deterministic); the runner prints them on their own.
#include <string>

namespace startup_clock {

// Records the process's start. Called at the earliest point the program reaches (before any library's
// initialisers run); safe to call again, which keeps the first record.
void Mark_Start();

// Milliseconds from process start to now; negative when the start could not be worked out.
double Ms_Since_Start();

// Where the start came from, for the report: "sched" or "stat" (or "none").
const char* Start_Source();

// Reads the process start from the kernel's files. `stat` is /proc/self/stat, `schedstat` is
// /proc/self/schedstat (either may be empty), `now` the boot clock in seconds at the reading and
// `ticksPerSecond` the clock ticks of stat's start time. The start is `now` minus the main thread's
// time on the CPU and waiting for it (nanoseconds), unless that lies more than a tick after stat's
// start time (ticks, rounded down): the thread then slept, and the tick is used. Negative when
// neither file reads.
double Parse_Start_Seconds(const std::string& stat, const std::string& schedstat, double now, long ticksPerSecond,
                           const char** source = nullptr);

}  // namespace startup_clock
