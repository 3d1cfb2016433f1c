#include "game/Globals.h"

#include <algorithm>
#include <iterator>

int isSelectedLevel = 1;
int open_check = 0;
bool View_Done_Check = false;
unsigned int Stop_SFX = 0;
int which_JuiceBG = 0;

float IPHONESCALE = 1.0f;
float IPHONEHEIGHT = 0.0f;
eng::Size ResolutionSize;
float Device_Resosultion_Height = 0.0f;

Hand_Indication* hnd_CheckupView = nullptr;
OXA_Setting_Panal* stn_checkupView = nullptr;
Hand_Indication* MCV_Hand[6] = {};
OXA_Setting_Panal* MCV_stn = nullptr;
Hand_Indication* XJ_Hand = nullptr;
OXA_Setting_Panal* XJ_stn = nullptr;
Hand_Indication* MEV_Hand = nullptr;
OXA_Setting_Panal* MEV_stn = nullptr;
Hand_Indication* MSP_Hand = nullptr;
OXA_Setting_Panal* MSP_stn = nullptr;
Hand_Indication* BV_Hand = nullptr;
OXA_Setting_Panal* BV_stn = nullptr;
Hand_Indication* hnd_BabyCareView[10] = {};
OXA_Setting_Panal* stn_BabyCareView = nullptr;
Hand_Indication* hnd_BabyEatView = nullptr;
OXA_Setting_Panal* stn_BabyEatView = nullptr;
Hand_Indication* MP_Hand = nullptr;
OXA_Setting_Panal* MP_stn = nullptr;
Hand_Indication* hnd_AppleJuice = nullptr;
OXA_Setting_Panal* stn_AppleJuice = nullptr;
Hand_Indication* hnd_CornMilk = nullptr;
OXA_Setting_Panal* stn_CornMilk = nullptr;
Hand_Indication* hnd_JamSandwich = nullptr;
OXA_Setting_Panal* stn_JamSandwich = nullptr;

void ResetGlobalsForTests() {
    isSelectedLevel = 1;
    open_check = 0;
    View_Done_Check = false;
    Stop_SFX = 0;
    which_JuiceBG = 0;
    IPHONESCALE = 1.0f;
    IPHONEHEIGHT = 0.0f;
    ResolutionSize = {};
    Device_Resosultion_Height = 0.0f;
    hnd_CheckupView = nullptr;
    stn_checkupView = nullptr;
    std::fill(std::begin(MCV_Hand), std::end(MCV_Hand), nullptr);
    MCV_stn = nullptr;
    XJ_Hand = nullptr;
    XJ_stn = nullptr;
    MEV_Hand = nullptr;
    MEV_stn = nullptr;
    MSP_Hand = nullptr;
    MSP_stn = nullptr;
    BV_Hand = nullptr;
    BV_stn = nullptr;
    std::fill(std::begin(hnd_BabyCareView), std::end(hnd_BabyCareView), nullptr);
    stn_BabyCareView = nullptr;
    hnd_BabyEatView = nullptr;
    stn_BabyEatView = nullptr;
    MP_Hand = nullptr;
    MP_stn = nullptr;
    hnd_AppleJuice = nullptr;
    stn_AppleJuice = nullptr;
    hnd_CornMilk = nullptr;
    stn_CornMilk = nullptr;
    hnd_JamSandwich = nullptr;
    stn_JamSandwich = nullptr;
}
