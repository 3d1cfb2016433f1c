#pragma once
// Turns the platform's multi-finger motion events (Android's MotionEvent: one event carries every
// finger on the screen) into the director's queued touches, one finger per pointer id, in view
// pixels. Called on the engine's thread only.
#include <map>

#include "engine/core/Types.h"

namespace eng {

// MotionEvent.getActionMasked() values.
enum class MotionAction : int { Down = 0, Up = 1, Move = 2, Cancel = 3, PointerDown = 5, PointerUp = 6 };

struct MotionPointer {
    int id = 0;  // stable while the finger is down; reused by the platform afterwards
    Vec2 view;   // pixels, origin top left
};

class MotionInput {
public:
    // One event: its masked action, the index (into `pointers`) of the finger that went down or up,
    // and every finger on the screen. Unknown actions and bad indices are ignored.
    void handle(int action, int actionIndex, const MotionPointer* pointers, int count);
    // Cancels every finger under way where it last stood (the gesture was taken away, the surface
    // went away): the game hears a cancel, never a release that could press a button.
    void cancelAll();
    size_t activeCount() const { return active_.size(); }

private:
    void down(const MotionPointer& p);
    void up(int id, Vec2 view);
    void cancel(int id);
    std::map<int, Vec2> active_;  // finger -> last queued position
};

}  // namespace eng
