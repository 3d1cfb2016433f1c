#include "desktop/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace eng;

namespace {
// The scene each level opens, as the running scene shows itself.
const char* const kLevelScenes[] = {"", "CheckUp_View", "Mom_Eating_View", "Mom_Care_View",
                                    "Bath_View", "Baby_Care_View", "Baby_Eat_View"};
constexpr double kBlinkGapSeconds = 1.2;  // a blinking hand is dark for 0.5 s between flashes
constexpr double kHoldSeconds = 0.35;     // a finger resting on the spot before it lifts or rubs
constexpr double kRubMaxSeconds = 25;
constexpr double kRubBandPoints = 70;  // at least this far either side of the line the hand rubs along
constexpr double kWiggleMaxSeconds = 5;
constexpr double kWaitForHintSeconds = 1.5;  // a held tool waits this long for the hand to show its place
constexpr double kExactPointsPerSecond = 900;
constexpr float kWiggleRadiusPoints = 40;
constexpr int kMaxHops = 8;  // new hints followed in one touch before the finger lifts anyway
constexpr float kSamePlacePoints = 30;
constexpr double kNowhereSeconds = 45;  // the same hinted place this long, with nothing new, leads nowhere
constexpr float kNearPoints = 110;      // pictures this close to a hand that nothing answers get tried

int Level_Of(const std::string& scene) {
    for (int k = 1; k <= 6; ++k)
        if (scene == kLevelScenes[k]) return k;
    return 0;
}

bool On_Screen(Vec2 p) { return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024; }

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

Vec2 Centre(const Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }
}  // namespace

Autoplay::Autoplay(Options options) : options_(options), rng_(options.seed), nextLevel_(options.firstLevel) {}

double Autoplay::Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
bool Autoplay::Chance(double p) { return options_.mode == Mode::Child && Uniform(0, 1) < p; }

double Autoplay::Reaction() { return options_.mode == Mode::Child ? Uniform(0.3, 2.0) : 0.25; }

Vec2 Autoplay::Aim(Vec2 p) {
    if (options_.mode != Mode::Child) return p;
    double angle = Uniform(0, 2 * M_PI), r = Uniform(0, 25);
    return {p.x + static_cast<float>(r * std::cos(angle)), p.y + static_cast<float>(r * std::sin(angle))};
}

Vec2 Autoplay::Point_Of(const Hint& h) const {
    switch (h.kind) {
        case Hint::Kind::Move:
        case Hint::Kind::Path: return h.to;
        default: return h.from;
    }
}

bool Autoplay::On_Button(const Autoplay_Sight& sight, Vec2 p) const {
    return std::any_of(sight.things.begin(), sight.things.end(),
                       [p](const Autoplay_Sight::Thing& t) { return t.button && t.box.containsPoint(p); });
}

// Where to put the finger down for a hint. First right on the hand; if the hand is still there after
// two tries, on the pictures close to it in turn, as a child would try what the hand points at.
Vec2 Autoplay::Start_Of(const Hint& h, int tries, const Autoplay_Sight& sight) const {
    bool drag = h.kind == Hint::Kind::Move || h.kind == Hint::Kind::Path;
    int round = drag ? tries : tries / 2;
    if (round == 0) return h.from;
    std::vector<std::pair<float, Vec2>> near{{0.0f, h.from}};
    for (const Autoplay_Sight::Thing& t : sight.things) {
        Vec2 c = Centre(t.box);
        float d = Distance(c, h.from);
        if (d < kNearPoints && d > 5 && t.box.size.width < 300 && t.box.size.height < 300) near.push_back({d, c});
    }
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return near[static_cast<size_t>(round) % near.size()].second;
}

// ---- planning -------------------------------------------------------------------------------

void Autoplay::Press(Vec2 p, double at) {
    planEnd_ = std::max(planEnd_, at);
    plan_.push_back({planEnd_, {Touch::Kind::Down, 0, p}});
    down_ = true;
    at_ = p;
}

void Autoplay::Glide(Vec2 to, double speed, bool mayLetGo) {
    if (!down_) return;
    const Vec2 from = at_;
    float length = Distance(from, to);
    int frames = std::max(2, static_cast<int>(std::ceil(length / speed * 60)));
    bool child = options_.mode == Mode::Child;
    double wobble = child ? Uniform(0, 14) : 0, waves = Uniform(1, 3);
    int letGoAt = mayLetGo && Chance(0.12) ? static_cast<int>(frames * Uniform(0.4, 0.8)) : -1;
    Vec2 across = length > 0 ? Vec2((from.y - to.y) / length, (to.x - from.x) / length) : Vec2();
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / frames;
        float side = static_cast<float>(wobble * std::sin(t * waves * M_PI));
        Vec2 p = from + (to - from) * t + across * side;
        planEnd_ += 1.0 / 60;
        plan_.push_back({planEnd_, {Touch::Kind::Move, 0, p}});
        at_ = p;
        if (i == letGoAt) {
            Lift();
            return;
        }
    }
}

void Autoplay::Lift() {
    if (!down_) return;
    planEnd_ += 1.0 / 60;
    plan_.push_back({planEnd_, {Touch::Kind::Up, 0, at_}});
    down_ = false;
}

void Autoplay::Tap(Vec2 p, double at) {
    Press(p, at);
    planEnd_ += 0.05;
    plan_.push_back({planEnd_, {Touch::Kind::Up, 0, p}});
    down_ = false;
}

// A second finger comes down beside the first and lifts again; on a button it would press it (home
// leaves the level), so it lands beside those.
void Autoplay::Stray_Finger(Vec2 near, const Autoplay_Sight& sight) {
    double angle = Uniform(0, 2 * M_PI), r = Uniform(80, 200);
    Vec2 p(near.x + static_cast<float>(r * std::cos(angle)), near.y + static_cast<float>(r * std::sin(angle)));
    if (On_Button(sight, p)) return;
    double at = planEnd_ + Uniform(0, 0.3);
    plan_.push_back({at, {Touch::Kind::Down, 1, p}});
    plan_.push_back({at + Uniform(0.2, 0.6), {Touch::Kind::Up, 1, p}});
    std::stable_sort(plan_.begin(), plan_.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
}

std::vector<Autoplay::Touch> Autoplay::Let_Go() {
    std::vector<Touch> out;
    // What has already been sent decides which fingers are down now.
    plan_.clear();
    if (sentDown_[0]) out.push_back({Touch::Kind::Up, 0, sentAt_[0]});
    if (sentDown_[1]) out.push_back({Touch::Kind::Up, 1, sentAt_[1]});
    sentDown_[0] = sentDown_[1] = false;
    down_ = false;
    done_ = true;
    return out;
}

// ---- seeing ---------------------------------------------------------------------------------

void Autoplay::Remember(double now, const Autoplay_Sight& sight) {
    for (const Hint& h : sight.hints) {
        if (!h.visible || !On_Screen(h.from)) continue;
        firstSeen_.emplace(h.serial, now);
        lastSeen_[h.serial] = now;
    }
}

const Autoplay::Hint* Autoplay::Newest(double now, const Autoplay_Sight& sight) {
    const Hint* best = nullptr;
    for (const Hint& h : sight.hints) {
        auto seen = lastSeen_.find(h.serial);
        if (seen == lastSeen_.end() || now - seen->second > kBlinkGapSeconds) continue;
        if (!best || h.serial > best->serial) best = &h;
    }
    return best;
}

void Autoplay::Track_Level(double now, const Autoplay_Sight& sight) {
    if (sight.scene.empty()) return;
    int k = Level_Of(sight.scene);
    if (k != 0 && k != level_) {
        level_ = k;
        levels_.push_back({k, false, now, now, 0, {}});
        lastSeenHint_ = now;
        lastProgress_ = now;
        wishes_ = 0;
        wishShowing_ = false;
        Moment(now + 6, "play");
    }
    if (level_ == 0 && now > kLevelCapSeconds) finishing_ = true;
    if (sight.scene != scene_) {
        scene_ = sight.scene;
        lastProgress_ = now;
    }
    if (level_ == 0 || levels_.empty() || levels_.back().finished) return;
    Level_Report& r = levels_.back();
    r.end = now;
    bool finished = false;
    if (level_ == 6) {
        // The baby's wishes, as her thought bubble shows them: one is done when the bubble goes
        // (over the level itself; a kitchen covers it for a while).
        if (sight.scene == kLevelScenes[6]) {
            bool showing = sight.Find("BEV_ThinkPopup_*") != nullptr;
            if (!showing && wishShowing_) ++wishes_;
            wishShowing_ = showing;
        }
        finished = wishes_ >= kWishes;
    } else if (Level_Of(sight.scene) == level_) {
        const Autoplay_Sight::Thing* next = sight.Find("OXA_btn_next.png");
        finished = next && next->button;
    }
    if (finished) {
        r.finished = true;
        r.end = now;
        Moment(now, "done");
        nextLevel_ = level_ + 1;
        navAt_ = -1;
        if (level_ >= options_.lastLevel) finishing_ = true;
    } else if (now - r.start > kLevelCapSeconds) {
        finishing_ = true;
    }
}

void Autoplay::Moment(double at, const char* what) {
    char name[32];
    std::snprintf(name, sizeof name, "l%d_%s", level_, what);
    momentAt_ = at;
    momentName_ = name;
}

std::string Autoplay::Take_Moment() {
    if (momentName_.empty() || clock_ < momentAt_) return {};
    std::string m = std::move(momentName_);
    momentName_.clear();
    return m;
}

// What the finger carries: a picture that moved just as the finger did since the last frame. Its
// centre is what a child brings onto the hand, so the finger aims that much beside the hint.
void Autoplay::See_Held(const Autoplay_Sight& sight) {
    if (!sentDown_[0]) {
        held_ = false;
    } else if (previous_.size() == sight.things.size() && Distance(sentAt_[0], previousFinger_) > 3) {
        Vec2 moved = sentAt_[0] - previousFinger_;
        float best = 1e9f;
        held_ = false;
        for (size_t i = 0; i < previous_.size(); ++i) {
            const auto& t = sight.things[i];
            if (t.button || t.image != previous_[i].image || t.box.size.width > 400 || t.box.size.height > 400) continue;
            Vec2 c = Centre(t.box);
            if (Distance(c - Centre(previous_[i].box), moved) > 2) continue;
            float d = Distance(c, sentAt_[0]);
            if (d < best) {
                best = d;
                held_ = true;
                heldOffset_ = c - sentAt_[0];
            }
        }
    }
    previous_ = sight.things;
    previousFinger_ = sentAt_[0];
}

Vec2 Autoplay::For_Held(Vec2 p) const { return held_ ? p - heldOffset_ : p; }

// ---- acting ---------------------------------------------------------------------------------

std::vector<Autoplay::Touch> Autoplay::Frame(double now, const Scene* running) {
    clock_ = now;
    std::vector<Touch> out;
    if (done_) return out;
    Autoplay_Sight sight = Look_At(running);
    Track_Level(now, sight);
    Remember(now, sight);
    See_Held(sight);
    auto emit = [&] {
        while (!plan_.empty() && plan_.front().at <= now + 1e-9) {
            const Touch& t = plan_.front().touch;
            int f = t.finger == 0 ? 0 : 1;
            if (t.kind == Touch::Kind::Down) {
                sentDown_[f] = true;
                if (level_ != 0 && !levels_.empty() && !levels_.back().finished) ++levels_.back().touches;
            } else if (t.kind == Touch::Kind::Up) {
                sentDown_[f] = false;
                if (f == 0) {
                    lastUp_ = now;
                    retryAt_ = now + (options_.mode == Mode::Child ? Reaction() : 0.6);
                }
            }
            sentAt_[f] = t.point;
            out.push_back(t);
            plan_.pop_front();
        }
    };
    emit();
    if (!plan_.empty()) return out;
    planEnd_ = now;
    if (finishing_) {
        Lift();
        emit();
        if (!down_ && plan_.empty()) done_ = true;
        return out;
    }
    if (down_)
        Follow(now, sight);
    else
        Idle(now, sight);
    emit();
    return out;
}

// A hand that keeps showing the same place while nothing moves on is no way forward either (it
// shows where to start, never where to go): such a step is reported with the ones without a hint.
void Autoplay::Note_Place(double now, const Hint& h, const Autoplay_Sight& sight) {
    // A drag from somewhere else to the same end (the next piece to the mouth) is a new place too.
    if (Distance(h.from, lastPlace_.from) > kSamePlacePoints || Distance(h.to, lastPlace_.to) > kSamePlacePoints) {
        lastPlace_ = h;
        lastProgress_ = now;
        reportedStuck_ = false;
        return;
    }
    if (reportedStuck_ || now - lastProgress_ < kNowhereSeconds || levels_.empty()) return;
    char where[128];
    std::snprintf(where, sizeof where, "%s at %.1f s (the hand only ever shows the same place)", sight.scene.c_str(),
                  lastProgress_ - levels_.back().start);
    levels_.back().noHint.push_back(where);
    reportedStuck_ = true;
}

void Autoplay::Idle(double now, const Autoplay_Sight& sight) {
    const bool playing = level_ != 0 && !levels_.empty() && !levels_.back().finished;
    if (!playing) {
        // Between levels: Play on the title, the level's picture, Next on the finished level.
        const Autoplay_Sight::Thing* target = nullptr;
        if (sight.scene == "YOVA_Main_Screen") target = sight.Find("YOVA_MS_Play.png");
        if (sight.scene == "YOVA_Level_Screen")
            target = sight.Find("YOVA_LS_Icon_" + std::to_string(nextLevel_) + ".png");
        if (level_ != 0 && Level_Of(sight.scene) == level_) target = sight.Find("OXA_btn_next.png");
        if (!target) {
            navAt_ = -1;
            return;
        }
        if (navAt_ < 0) navAt_ = now + Reaction() + 0.5;  // let it settle where it grows in
        if (now < navAt_) return;
        Tap(Aim(Centre(target->box)), now);
        navAt_ = now + 3;
        return;
    }

    const Hint* h = Newest(now, sight);
    if (!h) {
        if (now - std::max(lastSeenHint_, lastUp_) < kNoHintSeconds) return;
        if (!reportedNoHint_) {
            char where[96];
            std::snprintf(where, sizeof where, "%s at %.1f s", sight.scene.c_str(), now - levels_.back().start);
            levels_.back().noHint.push_back(where);
            reportedNoHint_ = true;
            fallbackNext_ = 0;
        }
        // Nothing shows the way: the buttons in order, one every 1.5 s. Home and more games would
        // leave the level, so a helper who means to finish does not take those.
        if (now - lastUp_ < 1.5) return;
        std::vector<const Autoplay_Sight::Thing*> buttons;
        for (const auto& t : sight.things)
            if (t.button && t.image != "OXA_btn_level.png" && t.image != "OXA_btn_moregames.png")
                buttons.push_back(&t);
        if (buttons.empty()) return;
        Tap(Aim(Centre(buttons[fallbackNext_++ % buttons.size()]->box)), now);
        return;
    }
    lastSeenHint_ = now;
    reportedNoHint_ = false;
    Note_Place(now, *h, sight);
    int& tries = attempts_[h->serial];
    if (reactTo_ != h->serial) {
        reactTo_ = h->serial;
        reactAt_ = std::max(firstSeen_[h->serial], lastUp_) + Reaction();
    }
    if (tries > 0) reactAt_ = std::max(reactAt_, retryAt_);
    if (now < reactAt_) return;

    // A stray tap somewhere that is no button, before the real thing.
    if (Chance(0.06)) {
        Vec2 p(static_cast<float>(Uniform(40, 728)), static_cast<float>(Uniform(150, 900)));
        if (!On_Button(sight, p) && Distance(p, Point_Of(*h)) > 150) {
            Tap(p, now);
            planEnd_ += 0.4;
        }
    }
    // The first try taps; a hint still there afterwards gets pressed and rubbed, and so on.
    wiggle_ = tries % 2 == 1 || h->kind == Hint::Kind::Rub;
    ++tries;
    target_ = *h;
    following_ = h->serial;
    goneSince_ = -1;
    hops_ = 0;
    Vec2 start = Start_Of(*h, tries - 1, sight);
    switch (h->kind) {
        case Hint::Kind::Move:
            Press(Aim(start), planEnd_);
            Glide(Aim(h->to), options_.mode == Mode::Child ? Uniform(300, 700) : 400, true);
            break;
        case Hint::Kind::Path:
            Press(Aim(start), planEnd_);
            Glide(Aim(h->via), 400, false);
            Glide(Aim(h->to), 400, true);
            break;
        default: Press(Aim(start), planEnd_); break;
    }
    if (Chance(0.1)) Stray_Finger(at_, sight);
    arrived_ = planEnd_;
    rubTowardsEnd_ = true;
}

void Autoplay::Follow(double now, const Autoplay_Sight& sight) {
    const bool child = options_.mode == Mode::Child;
    const Hint* n = Newest(now, sight);
    if (n && n->serial > following_) {
        // The hand shows somewhere new while the finger is down: take what is held there.
        following_ = n->serial;
        Note_Place(now, *n, sight);
        if (++hops_ > kMaxHops) {
            Lift();
            return;
        }
        target_ = *n;
        goneSince_ = -1;
        wiggle_ = true;
        rubTowardsEnd_ = true;
        Vec2 to = For_Held(n->kind == Hint::Kind::Rub ? n->from : Point_Of(*n));
        if (Distance(to, at_) > 20) Glide(Aim(to), child ? Uniform(400, 900) : kExactPointsPerSecond, true);
        if (Chance(0.08)) Stray_Finger(at_, sight);
        arrived_ = planEnd_;
        return;
    }
    const double held = now - arrived_;
    const bool present = std::any_of(sight.hints.begin(), sight.hints.end(),
                                     [this](const Hint& h) { return h.serial == following_; });
    if (present) goneSince_ = -1;
    if (target_.kind == Hint::Kind::Rub) {
        // The hand often goes once the rubbing starts: rub on until a new hint shows.
        if (held > kRubMaxSeconds) {
            Lift();
            return;
        }
        // Back and forth between the hand's two ends, scribbling across the band it sweeps.
        Vec2 end = rubTowardsEnd_ ? target_.to : target_.from;
        rubTowardsEnd_ = !rubTowardsEnd_;
        Vec2 along = target_.to - target_.from;
        float length = std::max(1.0f, Distance(target_.to, target_.from));
        Vec2 across(-along.y / length, along.x / length);
        // Exact: a zigzag that steps across the band; a child scribbles anywhere in it.
        double band = std::max(kRubBandPoints, 0.45 * length);
        double offset = child ? Uniform(-band, band) : band * (rubStroke_++ % 5 - 2) / 2;
        Glide(Aim(end + across * static_cast<float>(offset)), child ? Uniform(250, 500) : 400, false);
        return;
    }
    if (held < kHoldSeconds) return;
    // The hand went away under the finger: what is held may be shown its place in a moment.
    if (!present) {
        if (goneSince_ < 0) goneSince_ = now;
        if (now - goneSince_ < kWaitForHintSeconds) return;
        Lift();
        return;
    }
    // A tap lifts. Something carried to the hand, or a spot the hand still marks, is moved around
    // it in a widening circle for a while: what is held need not sit right under the finger.
    // An empty finger that followed the hand to a new tap lifts to tap it.
    bool emptyHanded = target_.kind == Hint::Kind::Tap && hops_ > 0 && !held_;
    if (!wiggle_ || emptyHanded || held > kWiggleMaxSeconds) {
        Lift();
        return;
    }
    // A spiral: exact steps round evenly, a child's hand jumps about.
    double angle = child ? Uniform(0, 2 * M_PI) : 1.9 * ++wiggleStep_;
    float radius = kWiggleRadiusPoints * static_cast<float>(1 + 4 * held / kWiggleMaxSeconds);
    Vec2 c = For_Held(Point_Of(target_));
    Vec2 p(c.x + radius * static_cast<float>(std::cos(angle)), c.y + radius * static_cast<float>(std::sin(angle)));
    Glide(p, child ? Uniform(250, 500) : 350, false);
}

std::string Autoplay::Report() const {
    std::string out;
    char line[256];
    for (const Level_Report& r : levels_) {
        std::snprintf(line, sizeof line, "autoplay level %d: %s, %.1f s, %d touches, steps without a hint: ",
                      r.level, r.finished ? "finished" : "not finished", r.end - r.start, r.touches);
        out += line;
        if (r.noHint.empty()) out += "none";
        for (size_t i = 0; i < r.noHint.size(); ++i) out += (i ? "; " : "") + r.noHint[i];
        out += "\n";
    }
    if (levels_.empty()) out += "autoplay: no level reached\n";
    return out;
}
