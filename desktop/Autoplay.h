#pragma once
// A player that only follows the game's own hints: it looks at the hand indications (and the
// pictures a child would recognise: Play, the level pictures, Next) and answers with touches, which
// the runner feeds through the same path as a finger. Exact: straight onto the hand. Child: seeded
// reaction delays, aim off by up to 25 points, wobbly drags let go too early now and then, a second
// finger or a stray tap.
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "desktop/Autoplay_Sight.h"
#include "engine/core/Types.h"

namespace eng {
class Scene;
}

class Autoplay {
public:
    enum class Mode { Exact, Child };
    struct Options {
        Mode mode = Mode::Exact;
        uint32_t seed = 1;
        int firstLevel = 1, lastLevel = 6;
    };
    struct Touch {
        enum class Kind { Down, Move, Up };
        Kind kind;
        int finger;
        eng::Vec2 point;
    };
    struct Level_Report {
        int level = 0;
        bool finished = false;
        double start = 0, end = 0;  // game seconds
        int touches = 0;
        std::vector<std::string> noHint;  // where the hand showed nothing for long
    };

    explicit Autoplay(Options options);
    // One frame at game time `now`: what the player does on seeing the running scene.
    std::vector<Touch> Frame(double now, const eng::Scene* running);
    // Lifts every finger that is down (control goes back to a person).
    std::vector<Touch> Let_Go();
    bool Done() const { return done_; }
    // A line per level played: finished or not, game seconds, touches, steps without a hint.
    std::string Report() const;
    const std::vector<Level_Report>& Levels() const { return levels_; }
    // Set when something worth a screenshot just happened ("l3_start", "l3_done").
    std::string Take_Moment();

    static constexpr double kNoHintSeconds = 20.0;   // game time with no hint before it says so
    static constexpr double kLevelCapSeconds = 900;  // a level not finished by then ends the run
    static constexpr int kWishes = 10;               // level 6 has no end: ten wishes count as done

private:
    struct Step {
        double at;
        Touch touch;
    };
    using Hint = Hand_Indication::Hint;

    void Track_Level(double now, const Autoplay_Sight& sight);
    void Idle(double now, const Autoplay_Sight& sight);
    void Follow(double now, const Autoplay_Sight& sight);
    const Hint* Newest(double now, const Autoplay_Sight& sight);
    void Remember(double now, const Autoplay_Sight& sight);
    void Moment(double at, const char* what);
    void Note_Place(double now, const Hint& h, const Autoplay_Sight& sight);
    void See_Held(const Autoplay_Sight& sight);
    eng::Vec2 For_Held(eng::Vec2 p) const;

    // Planning: finger 0 down, along, up; steps are queued at times from `planEnd_`.
    void Press(eng::Vec2 p, double at);
    void Glide(eng::Vec2 to, double speed, bool mayLetGo);
    void Lift();
    void Tap(eng::Vec2 p, double at);
    void Stray_Finger(eng::Vec2 near, const Autoplay_Sight& sight);
    eng::Vec2 Aim(eng::Vec2 p);
    eng::Vec2 Point_Of(const Hint& h) const;
    eng::Vec2 Start_Of(const Hint& h, int tries, const Autoplay_Sight& sight) const;
    double Reaction();
    double Uniform(double a, double b);
    bool Chance(double p);
    bool On_Button(const Autoplay_Sight& sight, eng::Vec2 p) const;

    Options options_;
    std::mt19937 rng_;
    std::deque<Step> plan_;
    double planEnd_ = 0;
    bool down_ = false;   // finger 0, as planned
    eng::Vec2 at_;        // finger 0's planned position
    bool sentDown_[2] = {false, false};  // fingers 0 and 1, as sent
    eng::Vec2 sentAt_[2];
    double clock_ = 0;
    bool finishing_ = false;  // the last level is done (or a level took too long): lift and stop
    bool done_ = false;

    // The hint being followed while the finger is down.
    unsigned following_ = 0;
    Hint target_{};
    double arrived_ = 0;
    double goneSince_ = -1;  // when the followed hint went away under the finger
    int hops_ = 0;
    bool wiggle_ = false;
    bool rubTowardsEnd_ = true;
    int rubStroke_ = 0;
    int wiggleStep_ = 0;
    // The picture under the finger that moves with it, and where its centre is from the finger.
    bool held_ = false;
    eng::Vec2 heldOffset_;
    std::vector<Autoplay_Sight::Thing> previous_;
    eng::Vec2 previousFinger_;
    double lastUp_ = -100;
    double retryAt_ = 0;  // when a hint still showing after the finger lifted is tried again
    double lastSeenHint_ = 0;  // last time any hint was on screen (or something happened)
    bool reportedNoHint_ = false;
    Hint lastPlace_{Hint::Kind::Tap, {-1000, -1000}, {-1000, -1000}, {}, 0, false};  // the last new place shown
    double lastProgress_ = 0;
    bool reportedStuck_ = false;
    size_t fallbackNext_ = 0;
    std::map<unsigned, double> firstSeen_, lastSeen_;
    std::map<unsigned, int> attempts_;
    double reactAt_ = -1;
    unsigned reactTo_ = 0;

    // Levels.
    std::vector<Level_Report> levels_;
    int level_ = 0;  // the level being played, 0 between levels
    int nextLevel_;
    std::string scene_;
    double navAt_ = -1;  // when the next menu tap is due
    bool wishShowing_ = false;
    int wishes_ = 0;
    double momentAt_ = 0;
    std::string momentName_;
};
