// Under a 150 px banner each scene layer is squeezed; the walkthroughs, squeezed alike, must play
// exactly as without it, and whenever a tool is held every node stands where it stood without the
// banner (in its parent's space): the dragged tool stays under the finger.
#include <map>

#include "desktop/Walkthrough_Player.h"

using namespace eng;

// Plays a level's walkthrough twice within one test, plain and then under the banner, with the
// script's event index linking the runs. The first run stores the layout at each event where a
// tool is held; the second looks up the same index and compares node by node. The stories of both
// runs are compared last.
class UnderABanner : public Walkthrough_Player, public ::testing::WithParamInterface<int> {
protected:
    // Depth first, each node before its children and the root left out, so equal trees give lists
    // that match index by index.
    static void Positions(const Node* n, std::vector<Vec2>& out) {
        for (const Node* c : n->getChildren()) {
            out.push_back(c->getPosition());
            Positions(c, out);
        }
    }
    std::vector<Vec2> Layout() const {
        std::vector<Vec2> out;
        if (const auto* frame = MainLayer<Scene_Frame>()) Positions(frame, out);
        return out;
    }
};

TEST_P(UnderABanner, EveryWalkthroughPlaysTheSameWithEveryToolUnderTheFinger) {
    const Script script = LoadWalkthrough(GetParam());
    ASSERT_FALSE(script.events.empty());
    std::map<size_t, std::vector<Vec2>> held;
    Play(script, nullptr, [&](Replay_State& st) {
        if (HoldsTool()) held[st.next] = Layout();
    });
    const std::vector<std::string> plain = Story();
    ASSERT_GT(held.size(), 20u);

    TearDown();
    // The base SetUp is called by name, so that the session is started here, with the banner's
    // height.
    GameFixture::SetUp();
    StartSession(150, 1);
    // The banner takes 150 of 1024 px, which leaves a factor of about 0.854.
    squeeze_ = 1.0f - 150.0f / 1024.0f;
    size_t compared = 0, misplaced = 0;
    Play(script, nullptr, [&](Replay_State& st) {
        auto it = held.find(st.next);
        if (it == held.end()) return;
        const std::vector<Vec2> now = Layout();
        ++compared;
        if (now.size() != it->second.size()) {
            ADD_FAILURE() << "another scene at event " << st.next;
            return;
        }
        // Each node off by more than 0.05 is counted, but only the first three are printed.
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i].distance(it->second[i]) > 0.05f && misplaced++ < 3)
                ADD_FAILURE() << "at " << script.events[st.next].time << " s node " << i << " at (" << now[i].x << ", "
                              << now[i].y << "), without the banner at (" << it->second[i].x << ", " << it->second[i].y
                              << ")";
    });
    EXPECT_EQ(compared, held.size());
    EXPECT_EQ(misplaced, 0u);
    const std::vector<std::string> squeezed = Story();
    ExpectStoryRetold(plain, squeezed);
    EXPECT_EQ(squeezed.size(), plain.size());
    EXPECT_EQ(Count(" failed"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, UnderABanner, ::testing::Range(1, 7),
                         [](const auto& param) { return "Level" + std::to_string(param.param); });
