#pragma once
// One scene that shows every kind of node the engine draws, under actions: sprites, a label, a
// particle system, a progress bar, a clipping node and a wave grid. `care-game --demo` runs it.
namespace eng {
class Scene;
}

eng::Scene* Create_Engine_Demo();
