/*
 * Small helpers the scenes share: a touch test, sounds, a scale pulse, numbered names and layout
 * factors. They hold no state of their own, apart from the voice id that Appriciation keeps in the
 * global Stop_SFX.
 */
#include "game/Helpers.h"

#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/platform/Random.h"
#include "game/Globals.h"

using namespace eng;

// P must be in S's own coordinates. A null node counts as not touched.
bool Object_Touch(Node* S, Node* T, Vec2 P) {
    if (!S || !T) return false;
    Rect r;
    if (T->getParent() == S) {
        r = T->getBoundingBox();
    } else {
        // Seen from elsewhere, T counts as its unscaled, unrotated rectangle about its position.
        Vec2 world = T->getParent() ? T->getParent()->convertToWorldSpace(T->getPosition()) : T->getPosition();
        Vec2 c = S->convertToNodeSpace(world);
        Size s = T->getContentSize();
        // Centre (100, 100) and size 40 by 20 give a rectangle from (80, 90) to (120, 110).
        r = Rect(c.x - s.width * 0.5f, c.y - s.height * 0.5f, s.width, s.height);
    }
    return r.containsPoint(P);
}

// Stops the last praise voice by its stored id first, so two do not overlap.
void Appriciation() {
    static const char* const kVoices[] = {
        "Appriciation_New_amzing.mp3",    "Appriciation_New_Excellent.mp3", "Appriciation_New_GOOD_JOB.mp3",
        "Appriciation_New_owsome.mp3",    "Appriciation_New_perfect.mp3",   "Appriciation_New_Vary_Good.mp3",
        "Appriciation_New_Well_Done.mp3",
    };
    AudioPlayer* audio = Audio::player();
    audio->stopEffect(Stop_SFX);
    // k - 1 indexes the seven voices, so the upper bound must follow the list's length.
    int k = Random::instance().randomInt(1, 7);
    Stop_SFX = audio->playEffect(kVoices[k - 1], false, 1.0f, 0.0f, 1.0f);
}

// s is the final scale, not a factor: 1 dips to 0.9 and returns to 1.
void Scale_In_Out(Node* N, float s) {
    if (!N) return;
    N->runAction(Sequence::create(EaseOut::create(ScaleTo::create(0.15f, s - 0.1f), 0.15f),
                                  EaseOut::create(ScaleTo::create(0.15f, s), 0.15f)));
}

// The format needs exactly one int conversion; results beyond 95 characters are cut.
std::string Numbered(const char* format, int k) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, k);
    return buf;
}

unsigned Play_Sound(const char* sound, bool loop) { return Audio::player()->playEffect(sound, loop); }

void TAP_SOUND() { Audio::player()->playEffect("button_press.mp3", false, 1.0f, 0.0f, 1.0f); }

namespace {
Size winSize() { return Director::instance().getWinSize(); }
}  // namespace

// The 768 by 1024 design is turned to match the window: 1536 by 2048 gives 2, and 1024 by 768
// gives 1.
float ScreenFitX() {
    Size w = winSize();
    return w.width / (w.width < w.height ? 768.0f : 1024.0f);
}

float ScreenFitY() {
    Size w = winSize();
    return w.height / (w.width > w.height ? 768.0f : 1024.0f);
}

// Factors of 1 and 2 give 1.5, for items that must keep their proportions.
float ScreenFitUniform() { return (ScreenFitX() + ScreenFitY()) * 0.5f; }
