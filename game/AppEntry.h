#pragma once
// The C entry points that the platform shells call: the Android activity (through its JNI glue) and
// the desktop program. All of them run on the engine's main thread.
#ifdef __cplusplus
extern "C" {
#endif

// Native start-up: creates the application object and runs it.
void care_game_main(void);
// The device back key.
void care_game_on_back(void);
// The application goes to the background / comes back to the foreground.
void care_game_on_pause(void);
void care_game_on_resume(void);

#ifdef __cplusplus
}
#endif
