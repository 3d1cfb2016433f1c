#pragma once
#include "engine/core/Node.h"

namespace eng {

// Root of a running tree; window-sized.
class Scene : public Node {
public:
    static Scene* create() { return makeAutoreleased<Scene>(); }
    bool init() override;
    const char* className() const override { return "Scene"; }
    // Transitions wrap two scenes; plain scenes are not transitions.
    virtual bool isTransition() const { return false; }
};

}  // namespace eng
