// Linked into the tests that open a GL context, and into the sanitized care-game: Mesa's drivers keep allocations until exit and are
// unloaded before the leak report, so their leaks can be neither told apart nor suppressed. Address
// and undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:abort_on_error=1"; }
