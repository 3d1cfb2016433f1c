#pragma once
// Small helpers every scene shares: the hit test, the praise voice, the scale pulse, the tap sound,
// and the screen-fit factors of the display metrics.
#include <string>

#include "engine/core/Node.h"

// True when P (in the space of S) lies inside T's touch rectangle, borders included.
bool Object_Touch(eng::Node* S, eng::Node* T, eng::Vec2 P);
// Stops the previous praise voice and plays a random one.
void Appriciation();
// A 0.3 s dip of N's scale to s - 0.1 and back to s.
void Scale_In_Out(eng::Node* N, float s);
// The button tap sound.
void TAP_SOUND();
// Plays a sound effect once or looping, at its normal pitch, pan and gain; gives its id.
unsigned Play_Sound(const char* sound, bool loop = false);

// An asset name from a printf pattern with one number, such as "CV_PanalTool_%d.png".
std::string Numbered(const char* format, int k);

// Screen-fit scale per axis for the current window (1.0 for the 768 x 1024 design window).
float ScreenFitX();
float ScreenFitY();
float ScreenFitUniform();
