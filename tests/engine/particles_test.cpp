// Particle systems: the description parser (good and damaged files), emission, stop, restart,
// duration, position types, transforms and reproducible runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "NodesFixture.h"
#include "engine/core/DrawList.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/platform/Random.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// steady.plist: 60 particles living 2 s, so 30 a second; moving up at 100 points/s.
constexpr const char* kSteady = "particles/steady.plist";

// The wrapper puts 48 characters in front of the body, which matters to the "truncated" case below
// that cuts at a fixed length.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// EXPECT rather than ASSERT, because a fatal assertion can only return from a void function; on
// failure the caller goes on with a default description.
ParticleDescription steadyDescription() {
    auto d = ParticleDescription::load(kSteady);
    EXPECT_TRUE(d.has_value());
    return d.value_or(ParticleDescription{});
}
}  // namespace

class ParticlesTest : public NodesFixture {
protected:
    // The scene keeps the system, and the returned pointer is only borrowed. A speed of 0 leaves
    // particles at their birthplace, which the position tests rely on.
    ParticleSystem* addSteady(float speed = 100) {
        ParticleDescription d = steadyDescription();
        d.speed = speed;
        ParticleSystem* ps = ParticleSystem::createWithDescription(d);
        scene->addChild(ps);
        return ps;
    }
};

TEST_F(ParticlesTest, ParsesTheEmitterKeysAndIgnoresUnknownOnes) {
    auto d = ParticleDescription::load(kSteady);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->maxParticles, 60);
    // A duration of -1 means emission without end.
    EXPECT_EQ(d->durationSeconds, -1);
    EXPECT_EQ(d->lifespan, 2);
    // The rate is derived, not read from the file: 60 particles over a 2 s lifespan gives 30 a
    // second.
    EXPECT_EQ(d->emissionRate(), 30);
    EXPECT_EQ(d->angle, 90);
    EXPECT_EQ(d->speed, 100);
    EXPECT_EQ(d->startSize, 10);
    // A marker value rather than a size: the particle keeps the size it started with.
    EXPECT_EQ(d->finishSize, kParticleSizeEqualToStart);
    EXPECT_EQ(d->startColor, (Color4F{1, 0.5f, 0, 1}));
    EXPECT_EQ(d->finishColor.a, 0);
    EXPECT_EQ(d->emitterMode, ParticleDescription::EmitterMode::Gravity);
    EXPECT_EQ(d->blend, (Blend{kBlendSrcAlpha, kBlendOne}));
    EXPECT_EQ(d->textureFileName, "images/star_8x8.png");
    EXPECT_TRUE(runner.logLines().empty());

    auto orbit = ParticleDescription::load("particles/orbit.plist");
    ASSERT_TRUE(orbit.has_value());
    EXPECT_EQ(orbit->emitterMode, ParticleDescription::EmitterMode::Radius);
    EXPECT_EQ(orbit->maxRadius, 50);
    EXPECT_EQ(orbit->rotatePerSecond, 90);
    EXPECT_EQ(orbit->sourcePosition, Vec2(160, 240));
}

TEST_F(ParticlesTest, DamagedDescriptionsAreRefusedWithOneLogLineAndNeverEmit) {
    // Enough for a description to be accepted, so a case built on it is refused for its own defect
    // and not for a missing key.
    const std::string good = "<key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>1</real>";
    // Cutting at 70 characters keeps the 48 of the wrapper and 22 of the body, which ends at
    // "</key" without its bracket. The binary case gives its length because the text starts with a
    // zero byte and would otherwise be taken as empty.
    struct Bad {
        const char* what;
        std::string xml;
    } cases[] = {
        {"empty file", ""},
        {"truncated", plist(good).substr(0, 70)},
        {"not a property list", "<html><body>hello</body></html>"},
        {"no dictionary", "<plist version=\"1.0\"><array/></plist>"},
        {"key without value", plist(good + "<key>speed</key>")},
        {"two keys in a row", plist("<key>speed</key>" + good)},
        {"value without key", plist("<real>3</real>" + good)},
        {"number as text", plist("<key>maxParticles</key><string>ten</string>")},
        {"number as bool", plist(good + "<key>speed</key><true/>")},
        {"empty number", plist(good + "<key>speed</key><real></real>")},
        {"number with junk", plist(good + "<key>speed</key><real>12abc</real>")},
        {"not finite", plist(good + "<key>angle</key><real>nan</real>")},
        {"overflow", plist(good + "<key>angle</key><real>1e999</real>")},
        {"texture name as number", plist(good + "<key>textureFileName</key><integer>3</integer>")},
        {"unknown emitter type", plist(good + "<key>emitterType</key><integer>7</integer>")},
        {"unknown blend", plist(good + "<key>blendFuncSource</key><integer>12345</integer>")},
        {"negative maxParticles", plist("<key>maxParticles</key><integer>-5</integer>")},
        {"no maxParticles", plist("<key>particleLifespan</key><real>1</real>")},
        {"binary garbage", std::string("\x00\xff\xfe<plist>\x01", 10)},
    };
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("particles_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Assets::setRoot(dir.string());
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // The same bytes go through the parser directly and then through a file: parse() hands its
        // reason back, while create() has to log it and still return a usable node.
        EXPECT_FALSE(ParticleDescription::parse(c.xml, error).has_value());
        EXPECT_FALSE(error.empty());

        // A separate file name for each case lets the check at the end tie the log line to this
        // very file.
        std::string name = "bad_" + std::to_string(i++) + ".plist";
        std::ofstream(dir / name, std::ios::binary) << c.xml;
        runner.clearLog();
        ParticleSystem* ps = ParticleSystem::create(name);
        ASSERT_NE(ps, nullptr);
        scene->addChild(ps);
        EXPECT_FALSE(ps->hasDescription());
        EXPECT_FALSE(ps->isActive());
        runner.frames(3);
        // A restart must not wake a system that has no description. The single log line expected
        // below also covers these frames, so neither running nor restarting may complain again.
        ps->resetSystem();
        runner.frames(3);
        EXPECT_EQ(ps->getParticleCount(), 0u);
        EXPECT_FALSE(ps->isActive());
        ASSERT_EQ(runner.logLines().size(), 1u);
        EXPECT_NE(runner.logLines()[0].find("\"" + name + "\""), std::string::npos);
    }
    runner.clearLog();
    ParticleSystem* missing = ParticleSystem::create("nowhere.plist");
    EXPECT_FALSE(missing->hasDescription());
    EXPECT_EQ(logCount("cannot load particles \"nowhere.plist\""), 1u);
    fs::remove_all(dir);
}

// An oversized count is cut down and accepted, unlike the negative one above, which is refused.
// 1e30 fits no integer type, so the limit has to be applied before the value becomes a count.
TEST_F(ParticlesTest, HugeMaxParticlesIsClamped) {
    std::string error;
    auto d = ParticleDescription::parse(
        plist("<key>maxParticles</key><real>1e30</real><key>particleLifespan</key><real>0</real>"), error);
    ASSERT_TRUE(d.has_value()) << error;
    EXPECT_EQ(d->maxParticles, kMaxParticlesLimit);
    EXPECT_EQ(d->lifespan, kMinParticleLifespanSeconds);  // a zero lifespan would emit without bound
    EXPECT_EQ(logCount("more than"), 1u);

    ParticleSystem* ps = ParticleSystem::createWithDescription(*d);
    scene->addChild(ps);
    runner.frames(2);
    // Only the upper bound is checked: with so short a lifespan, how many are alive at a given
    // frame is not a round number.
    EXPECT_LE(ps->getParticleCount(), size_t(kMaxParticlesLimit));
}

// Scenes make the same system at every tool use: a bad file is said once, and by its name.
TEST_F(ParticlesTest, AFileThatFailsOrIsClampedIsLoggedOnceByName) {
    fs::path dir = fs::temp_directory_path() / ("particles_once_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "broken.plist") << "<plist><dict><key>maxParticles</key>";
    // No lifespan is given here, and the file must still load: only maxParticles is required.
    std::ofstream(dir / "greedy.plist") << plist("<key>maxParticles</key><real>1e30</real>");
    Assets::setRoot(dir.string());
    struct Case {
        const char* file;
        const char* line;
        bool loads;
    };
    // The lines are beginnings, compared with rfind at position 0, so more detail may follow them.
    // The last case loads in spite of its line, since a clamp is a notice and not a failure.
    const Case cases[] = {
        {"missing.plist", "engine: cannot load particles \"missing.plist\": no such file", false},
        {"broken.plist", "engine: cannot load particles \"broken.plist\": not well-formed XML", false},
        {"greedy.plist", "engine: particles \"greedy.plist\" asks for more than 5000 particles; using 5000", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        runner.clearLog();
        // Every attempt must give the same answer, although only one of the three leaves a line in
        // the log.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ParticleSystem::create(c.file)->hasDescription(), c.loads);
        ASSERT_EQ(runner.logLines().size(), 1u);
        EXPECT_EQ(runner.logLines()[0].rfind(c.line, 0), 0u) << runner.logLines()[0];
    }
    fs::remove_all(dir);
}

TEST_F(ParticlesTest, EmitsAtMaxOverLifespanOnceRunning) {
    ParticleDescription d = steadyDescription();
    // Frames run before the scene takes the system, so the test holds its own reference in the
    // meantime.
    RefPtr<ParticleSystem> ps(ParticleSystem::createWithDescription(d));
    EXPECT_EQ(ps->getEmissionRate(), 30);
    runner.frames(10);  // not in a running scene yet: nothing happens
    EXPECT_EQ(ps->getParticleCount(), 0u);

    scene->addChild(ps.get());
    EXPECT_TRUE(ps->isActive());
    runner.frames(60);
    // A frame is 1/60 s, so 60 frames at 30 a second make 30 particles, one every second frame.
    // The other counts in these tests follow the same sum.
    EXPECT_EQ(ps->getParticleCount(), 30u);
    runner.frames(60);
    EXPECT_EQ(ps->getParticleCount(), 60u);
    runner.frames(120);  // old ones die, new ones take their place; never above the pool
    EXPECT_LE(ps->getParticleCount(), 60u);
    // The margin of two allows for the moment between a death and the birth that fills its place.
    EXPECT_GE(ps->getParticleCount(), 58u);
}

TEST_F(ParticlesTest, StopLetsLiveParticlesFinishAndRestartStartsOver) {
    ParticleSystem* ps = addSteady();
    runner.frames(30);
    ASSERT_EQ(ps->getParticleCount(), 15u);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    runner.frames(60);
    // The oldest particle is now about 1.5 s old. After the next 90 frames even the youngest has
    // passed 2 s, so the count must reach zero.
    EXPECT_EQ(ps->getParticleCount(), 15u);  // nothing new, nothing dead yet (2 s lives)
    runner.frames(90);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), scene);  // finished systems stay in the tree

    // Idle frames before the restart must not count as emission time: the 20 frames after it give
    // 10 particles, not 15.
    runner.frames(10);
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    runner.frames(20);
    EXPECT_EQ(ps->getParticleCount(), 10u);
    ps->resetSystem();  // clears what is alive and starts from time 0
    EXPECT_EQ(ps->getParticleCount(), 0u);
    runner.frames(20);
    EXPECT_EQ(ps->getParticleCount(), 10u);
}

// Entering a running scene normally starts emission, as the test of the emission rate shows. An
// earlier stop has to outlast that, and only resetSystem() lifts it.
TEST_F(ParticlesTest, StoppedBeforeItRunsStaysStoppedUntilRestarted) {
    ParticleSystem* ps = ParticleSystem::create(kSteady);
    ps->stopSystem();
    scene->addChild(ps);
    runner.frames(30);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    ps->resetSystem();
    runner.frames(30);
    EXPECT_EQ(ps->getParticleCount(), 15u);
}

TEST_F(ParticlesTest, DurationEndsEmission) {
    ParticleSystem* ps = addSteady();
    ps->setDuration(0.5f);
    // The restart sets the clock to 0, so the half second is counted from here: 29 frames are
    // about 0.483 s and the 30th completes it.
    ps->resetSystem();
    runner.frames(29);
    EXPECT_TRUE(ps->isActive());
    runner.frames(1);
    // Active means still emitting, not still visible: the 15 particles already born live on.
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 15u);  // 0.5 s at 30 a second
    runner.frames(60);
    EXPECT_EQ(ps->getParticleCount(), 15u);

    ps->setDuration(-1);
    ps->resetSystem();
    // Ten seconds, many times the duration set before, to show that -1 really removed the limit.
    runner.frames(600);
    EXPECT_TRUE(ps->isActive());
}

// Particles have no speed here, so any change in their world position comes from the emitter or
// its parent. For Free, the particle born at 100 lies at -200 in the space of the emitter now at
// 300, and converting it back gives 100. Grouped particles keep their offset of 0 and land at 300.
TEST_F(ParticlesTest, PositionTypesDecideWhetherParticlesFollowTheEmitter) {
    struct Case {
        ParticleSystem::PositionType type;
        float expectedWorldX;  // of the first particle after the emitter moved 200 to the right
    } cases[] = {
        {ParticleSystem::PositionType::Free, 100},
        {ParticleSystem::PositionType::Grouped, 300},
        {ParticleSystem::PositionType::Relative, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        ParticleSystem* ps = addSteady(0);
        ps->setPositionType(c.type);
        ps->setPosition(100, 100);
        runner.frames(2);
        ASSERT_EQ(ps->getParticleCount(), 1u);
        // No frame runs after the move, so the position must follow from the current transform and
        // not from the next update.
        ps->setPosition(300, 100);
        const auto& p = ps->getParticles()[0];
        Vec2 world = ps->convertToWorldSpace(ps->particleNodePosition(p));
        EXPECT_NEAR(world.x, c.expectedWorldX, 1e-3);
        EXPECT_NEAR(world.y, 100, 1e-3);
        // Relative gives the same 100 as Free in this table because the scene, its parent, has not
        // moved; the loop below tells the two apart.
        ps->removeFromParent();
    }

    // Relative: moving the parent carries the particles along, moving the emitter in it does not.
    for (auto type : {ParticleSystem::PositionType::Relative, ParticleSystem::PositionType::Free}) {
        // Holder and emitter both start at 0, so after the holder moves by 50 a Relative particle
        // reads 50 and a Free one stays at 0.
        Node* holder = Node::create();
        scene->addChild(holder);
        ParticleDescription d = steadyDescription();
        d.speed = 0;
        ParticleSystem* ps = ParticleSystem::createWithDescription(d);
        ps->setPositionType(type);
        holder->addChild(ps);
        runner.frames(2);
        holder->setPosition(50, 0);
        Vec2 world = ps->convertToWorldSpace(ps->particleNodePosition(ps->getParticles()[0]));
        EXPECT_NEAR(world.x, type == ParticleSystem::PositionType::Relative ? 50 : 0, 1e-3);
        holder->removeFromParent();
    }
}

TEST_F(ParticlesTest, ScaleAndRotationOfTheSystemApplyToItsParticles) {
    ParticleSystem* ps = addSteady();
    // Grouped particles are stored in the system's own space, so the flight is scaled and turned
    // along with the system.
    ps->setPositionType(ParticleSystem::PositionType::Grouped);
    ps->setPosition(200, 200);
    ps->setScale(2);
    ps->setRotation(90);  // clockwise: "up" in the system is "right" on screen
    runner.frames(2);
    ASSERT_EQ(ps->getParticleCount(), 1u);
    runner.frames(30);  // the first particle has flown up about 0.5 s at 100 points/s

    DrawList list;
    scene->visit(list, Affine::identity());
    ASSERT_FALSE(list.commands().empty());
    const DrawCommand& c = list.commands()[0];
    EXPECT_EQ(c.blend, (Blend{kBlendSrcAlpha, kBlendOne}));
    ASSERT_NE(c.texture, nullptr);
    EXPECT_EQ(c.texture->key(), "images/star_8x8.png");
    EXPECT_EQ(c.vertexCount, 4 * ps->getParticleCount());  // one quad each, in one command

    // The oldest particle: size 10 doubled, moved ~50 up in the system, i.e. ~100 right on screen.
    const auto& oldest = ps->getParticles()[0];
    Vec2 local = ps->particleNodePosition(oldest);
    EXPECT_GT(local.y, 45);
    // The first quad belongs to the first particle in the list. Corners 0 and 3 lie opposite each
    // other, so their midpoint is the centre, while 0 and 1 share a side of 10 times 2, or 20
    // points.
    const QuadVertex* v = &list.vertices()[c.firstVertex];
    Vec2 center = (v[0].pos + v[3].pos) * 0.5f;
    // With local.y near 50, the doubled flight turned to the right puts the centre near x = 300,
    // while y stays at the emitter's 200.
    EXPECT_NEAR(center.x, 200 + 2 * local.y, 1e-2);
    EXPECT_NEAR(center.y, 200, 1e-2);
    EXPECT_NEAR(v[0].pos.distance(v[1].pos), 20, 1e-3);
    EXPECT_EQ(v[0].r, 255);
    // The start green of 0.5 is 127.5 in bytes, rounded up.
    EXPECT_EQ(v[0].g, 128);
}

TEST_F(ParticlesTest, ColoursSetFromCodeAreClampedToOne) {
    ParticleSystem* ps = addSteady();
    // Channels run from 0 to 1, so a 255 here would scale to 65025, far outside a byte, unless it
    // were clamped first.
    ps->setStartColor({255, 255, 255, 1});
    // The end colour is set as well because colours blend over a lifetime: the file's final alpha
    // of 0 would pull alpha below 255.
    ps->setEndColor({255, 255, 255, 1});
    runner.frames(4);
    DrawList list;
    ps->draw(list, Affine::identity());
    ASSERT_FALSE(list.vertices().empty());
    for (const auto& v : list.vertices()) {
        EXPECT_EQ(v.r, 255);
        EXPECT_EQ(v.g, 255);
        EXPECT_EQ(v.a, 255);
    }
}

TEST_F(ParticlesTest, RadiusModeCirclesTheEmitter) {
    ParticleSystem* ps = ParticleSystem::create("particles/orbit.plist");
    EXPECT_EQ(ps->getPosition(), Vec2(160, 240));  // placed where the description says
    // In Grouped mode a particle's node position is its offset from the emitter, so its length is
    // the radius itself.
    ps->setPositionType(ParticleSystem::PositionType::Grouped);
    scene->addChild(ps);
    runner.frames(30);
    ASSERT_GT(ps->getParticleCount(), 0u);
    for (const auto& p : ps->getParticles()) EXPECT_NEAR(ps->particleNodePosition(p).length(), 50, 1e-3);
    EXPECT_GT(ps->getParticles()[0].angle, 0.5f);  // 90 degrees a second for ~0.5 s
}

TEST_F(ParticlesTest, SeededRunsRepeatExactly) {
    auto run = [&] {
        // The generator is shared by the process, so it is seeded before the system exists and can
        // draw from it.
        Random::instance().seed(1234);
        ParticleDescription d = steadyDescription();
        // Without these variances the two runs would agree whatever the seed, and the test would
        // prove nothing.
        d.angleVariance = 180;
        d.speedVariance = 50;
        d.lifespanVariance = 1;
        d.startColorVariance = {0.5f, 0.5f, 0.5f, 0.5f};
        ParticleSystem* ps = ParticleSystem::createWithDescription(d);
        scene->addChild(ps);
        runner.frames(90);
        std::vector<Vec2> out;
        for (const auto& p : ps->getParticles()) out.push_back(p.pos);
        // A system left in the scene would go on drawing random numbers during the second run and
        // shift its sequence.
        ps->removeFromParent();
        return out;
    };
    auto first = run();
    auto second = run();
    // Two empty lists would also compare equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}
