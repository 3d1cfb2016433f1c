#pragma once
// The game's shared state: the few globals through which scenes talk to each other, the display
// metrics every layout uses, and one hand-layer and one panel handle per level and popup scene.
#include "engine/core/Types.h"

class Hand_Indication;
class OXA_Setting_Panal;

extern int isSelectedLevel;        // the level the loading screen opens next, 1 to 6
extern int open_check;             // 1 while the exit popup is open
extern bool View_Done_Check;       // set by a popup when its work is done; never reset
extern unsigned int Stop_SFX;      // id of the praise voice last started
extern int which_JuiceBG;          // 2: the baby-feeding kitchen background

extern float IPHONESCALE;          // vertical scale of every scene's root layer
extern float IPHONEHEIGHT;         // vertical layout offset in design points
extern eng::Size ResolutionSize;   // device frame in pixels, taken at launch
extern float Device_Resosultion_Height;

// Per-scene companion handles; a later scene of the same kind overwrites them.
extern Hand_Indication* hnd_CheckupView;
extern OXA_Setting_Panal* stn_checkupView;
extern Hand_Indication* MCV_Hand[6];
extern OXA_Setting_Panal* MCV_stn;
extern Hand_Indication* XJ_Hand;
extern OXA_Setting_Panal* XJ_stn;
extern Hand_Indication* MEV_Hand;
extern OXA_Setting_Panal* MEV_stn;
extern Hand_Indication* MSP_Hand;
extern OXA_Setting_Panal* MSP_stn;
extern Hand_Indication* BV_Hand;
extern OXA_Setting_Panal* BV_stn;
extern Hand_Indication* hnd_BabyCareView[10];
extern OXA_Setting_Panal* stn_BabyCareView;
extern Hand_Indication* hnd_BabyEatView;
extern OXA_Setting_Panal* stn_BabyEatView;
extern Hand_Indication* MP_Hand;
extern OXA_Setting_Panal* MP_stn;
extern Hand_Indication* hnd_AppleJuice;
extern OXA_Setting_Panal* stn_AppleJuice;
extern Hand_Indication* hnd_CornMilk;
extern OXA_Setting_Panal* stn_CornMilk;
extern Hand_Indication* hnd_JamSandwich;
extern OXA_Setting_Panal* stn_JamSandwich;

// Back to the values at process start (tests run many launches in one process).
void ResetGlobalsForTests();
