#pragma once
// Before SDL is used from a second thread.

namespace eng {

// SDL fills its table of CPU features on first use, without a lock, starting from an empty table: a
// thread that asks meanwhile is told there is no SSE2, and the audio set-up that asked then picks no
// sample converters at all, so every sound fails to load for the rest of the run. Filled once here,
// by whoever starts threads, before they start.
void settleSdlCpuFeatures();

}  // namespace eng
