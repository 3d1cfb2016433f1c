#include "engine/actions/InstantActions.h"

#include "engine/core/Node.h"

namespace eng {

Show* Show::create() { return makeAutoreleased<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return makeAutoreleased<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(Vec2 position) { return makeAutoreleased<Place>(position); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> fn) { return makeAutoreleased<CallFunc>(std::move(fn)); }
void CallFunc::update(float) {
    if (!target_ || !fn_) return;
    // The callback may stop this very action, which must not destroy the function while it runs.
    RefPtr<CallFunc> keep(this);
    fn_();
}

RemoveSelf* RemoveSelf::create() { return makeAutoreleased<RemoveSelf>(); }
void RemoveSelf::update(float) {
    if (!target_) return;
    // Removal cleans the node up, which stops this action; hold the node until we are out.
    RefPtr<Node> keep(target_);
    keep->removeFromParent(true);
}

}  // namespace eng
