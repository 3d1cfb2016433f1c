#pragma once
// Which scene each level number opens (the level screen and the loading screen both ask here).
namespace eng {
class Scene;
}

using Level_Scene_Factory = eng::Scene* (*)();

// Fills the table with the levels that exist; called once at start-up (idempotent).
void Register_All_Levels();
void Register_Level(int level, Level_Scene_Factory factory);
// Null for a level outside 1 to 6 or one not built.
eng::Scene* Create_Level_Scene(int level);
bool Has_Level(int level);
// Starts decoding the level's images in the background, so that its opening frame finds them ready.
void Prefetch_Level_Images(int level);
// The same for the title (first) and the other menus: called as the program starts, so that the
// images decode while the window and its GL context are made.
void Prefetch_Menu_Images();
