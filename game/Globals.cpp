/*
 * Defines the shared globals from one list that is expanded twice: into definitions here and into
 * assignments in ResetGlobalsForTests. A global added to the list is therefore reset without
 * further work. The two handle arrays do not fit the list's form, so they are defined and cleared
 * by hand.
 */
#include "game/Globals.h"

#include <algorithm>
#include <iterator>

// Each global once, with its value at process start: defined and reset from the same list.
#define CARE_GAME_GLOBALS(X)                     \
    X(int, isSelectedLevel, 1)                   \
    X(int, open_check, 0)                        \
    X(bool, View_Done_Check, false)              \
    X(unsigned int, Stop_SFX, 0)                 \
    X(int, which_JuiceBG, 0)                     \
    X(float, IPHONESCALE, 1.0f)                  \
    X(float, IPHONEHEIGHT, 0.0f)                 \
    X(eng::Size, ResolutionSize, {})             \
    X(float, Device_Resosultion_Height, 0.0f)    \
    X(Hand_Indication*, hnd_CheckupView, nullptr) \
    X(OXA_Setting_Panal*, stn_checkupView, nullptr) \
    X(OXA_Setting_Panal*, MCV_stn, nullptr)      \
    X(Hand_Indication*, XJ_Hand, nullptr)        \
    X(OXA_Setting_Panal*, XJ_stn, nullptr)       \
    X(Hand_Indication*, MEV_Hand, nullptr)       \
    X(OXA_Setting_Panal*, MEV_stn, nullptr)      \
    X(Hand_Indication*, MSP_Hand, nullptr)       \
    X(OXA_Setting_Panal*, MSP_stn, nullptr)      \
    X(Hand_Indication*, BV_Hand, nullptr)        \
    X(OXA_Setting_Panal*, BV_stn, nullptr)       \
    X(OXA_Setting_Panal*, stn_BabyCareView, nullptr) \
    X(Hand_Indication*, hnd_BabyEatView, nullptr) \
    X(OXA_Setting_Panal*, stn_BabyEatView, nullptr) \
    X(Hand_Indication*, MP_Hand, nullptr)        \
    X(OXA_Setting_Panal*, MP_stn, nullptr)       \
    X(Hand_Indication*, hnd_AppleJuice, nullptr) \
    X(OXA_Setting_Panal*, stn_AppleJuice, nullptr) \
    X(Hand_Indication*, hnd_CornMilk, nullptr)   \
    X(OXA_Setting_Panal*, stn_CornMilk, nullptr) \
    X(Hand_Indication*, hnd_JamSandwich, nullptr) \
    X(OXA_Setting_Panal*, stn_JamSandwich, nullptr)

// X(int, open_check, 0) turns into "int open_check = 0;" here and "open_check = 0;" in the reset.
// An initial value with a bare comma, such as {1, 2}, would be split into extra macro arguments.
#define CARE_DEFINE_GLOBAL(type, name, init) type name = init;
CARE_GAME_GLOBALS(CARE_DEFINE_GLOBAL)
#undef CARE_DEFINE_GLOBAL

Hand_Indication* MCV_Hand[6] = {};
// Arrays stay outside the list, so each needs its own fill in the reset.
Hand_Indication* hnd_BabyCareView[10] = {};

// Handles are set to null, not deleted; the nodes they pointed to are left alone.
void ResetGlobalsForTests() {
#define CARE_RESET_GLOBAL(type, name, init) name = init;
    CARE_GAME_GLOBALS(CARE_RESET_GLOBAL)
#undef CARE_RESET_GLOBAL
    std::fill(std::begin(MCV_Hand), std::end(MCV_Hand), nullptr);
    std::fill(std::begin(hnd_BabyCareView), std::end(hnd_BabyCareView), nullptr);
}
