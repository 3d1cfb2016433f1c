#pragma once
// Frame times of a headless run that draws every frame, gathered per scene, and how much of the drawn
// quad area lies outside the images' opaque bounds (margin the rasteriser shades for nothing).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/DrawList.h"

class Frame_Stats {
public:
    // One drawn frame of `scene` that took `ms` from update to finished drawing, of which the share
    // `redrawn` (0 to 1) of the target's pixels was drawn again, and the share `keptRedrawn` (0 to 1)
    // of the kept image under a fade, slide or veil (the copy of it that a fade frame puts on the
    // target counts in `redrawn`, yet only this part of the scene was drawn again).
    // `cpuMs`: the process's CPU time in the frame, its rasteriser threads included (on a busy
    // machine a steadier figure than the wall time).
    void Add_Frame(const std::string& scene, double ms, double cpuMs, const eng::DrawList& list, double redrawn,
                   double keptRedrawn, double clock);
    // Per scene: frames, mean, 95th percentile and worst frame (ms), frames over 16.7 ms, mean CPU, the drawn
    // quad area in screens, the share of it that is transparent margin, the shares redrawn (target and
    // kept image), and the game time of the worst frame.
    std::string Report() const;

    // Drawn area of the list's textured quads (design points squared) and the part of it outside
    // their images' opaque bounds.
    static void Measure_Area(const eng::DrawList& list, double& drawn, double& margin);

private:
    struct Scene_Stats {
        std::vector<double> ms;
        double drawn = 0, margin = 0, redrawn = 0, keptRedrawn = 0, cpuMs = 0;
        double worstAt = 0;  // game seconds
    };
    std::map<std::string, Scene_Stats> scenes_;
    std::vector<std::string> order_;
};
