#pragma once
// Actions on a progress bar's percentage. On any other node they do nothing.
#include "engine/actions/Action.h"

namespace eng {

class ProgressBar;

// From the given start to the end percentage.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressBar* bar_ = nullptr;
    float from_ = 0, to_ = 0;
};

// From wherever the bar stands when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float toPercent);
    bool init(float duration, float toPercent) { return ProgressFromTo::init(duration, 0, toPercent); }
    void startWithTarget(Node* target) override;
};

}  // namespace eng
