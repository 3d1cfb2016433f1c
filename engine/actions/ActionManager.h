#pragma once
// Runs every node's actions once per frame. Targets that are not running (not in a shown scene,
// or paused) keep their actions waiting. Safe against actions stopped or added from callbacks.
#include <cstddef>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and the target; the action has already been started on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Drops everything (used when the director resets).
    void removeAll();
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
