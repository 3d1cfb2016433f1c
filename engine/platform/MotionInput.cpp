#include "engine/platform/MotionInput.h"

#include "engine/core/Director.h"

namespace eng {

void MotionInput::down(const MotionPointer& p) {
    // A finger whose up was lost is cancelled before its id starts again: where it lifted is unknown.
    cancel(p.id);
    active_[p.id] = p.view;
    Director::instance().queueTouchDown(p.id, p.view);
}

void MotionInput::up(int id, Vec2 view) {
    if (active_.erase(id) == 0) return;
    Director::instance().queueTouchUp(id, view);
}

void MotionInput::cancel(int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Vec2 last = it->second;
    active_.erase(it);
    Director::instance().queueTouchCancel(id, last);
}

void MotionInput::cancelAll() {
    while (!active_.empty()) cancel(active_.begin()->first);
}

void MotionInput::handle(int action, int actionIndex, const MotionPointer* pointers, int count) {
    if (!pointers || count <= 0) {
        if (action == int(MotionAction::Cancel)) cancelAll();
        return;
    }
    const bool indexOk = actionIndex >= 0 && actionIndex < count;
    switch (static_cast<MotionAction>(action)) {
        case MotionAction::Down:
            // A new gesture: whatever the last one left behind is over.
            cancelAll();
            if (indexOk) down(pointers[actionIndex]);
            break;
        case MotionAction::PointerDown:
            if (indexOk) down(pointers[actionIndex]);
            break;
        case MotionAction::Move:
            // Every finger comes with each move; only those that moved are passed on.
            for (int i = 0; i < count; ++i) {
                auto it = active_.find(pointers[i].id);
                if (it == active_.end() || (it->second.x == pointers[i].view.x && it->second.y == pointers[i].view.y))
                    continue;
                it->second = pointers[i].view;
                Director::instance().queueTouchMove(pointers[i].id, pointers[i].view);
            }
            break;
        case MotionAction::Up:
            if (indexOk) up(pointers[actionIndex].id, pointers[actionIndex].view);
            // The last finger is up: any other still listed lost its own up.
            cancelAll();
            break;
        case MotionAction::PointerUp:
            if (indexOk) up(pointers[actionIndex].id, pointers[actionIndex].view);
            break;
        case MotionAction::Cancel: cancelAll(); break;
        default: break;
    }
}

}  // namespace eng
