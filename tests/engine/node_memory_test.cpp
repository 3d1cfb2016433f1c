// Nodes come from a pool of line-aligned slots: every kind of node, large ones too, stays aligned,
// keeps its own memory, and a freed slot serves the next node of its size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Node.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

namespace {

// Beyond the pooled sizes: goes to the general heap, still aligned.
class BigNode : public Node {
public:
    unsigned char payload[3000];
};

bool lineAligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % 64 == 0; }

}  // namespace

TEST(NodeMemory, NodesOfEverySizeAreLineAlignedAndKeepTheirContents) {
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 300; ++i) {
        Node* n = i % 3 == 0 ? new Node : i % 3 == 1 ? static_cast<Node*>(new Sprite) : new BigNode;
        ASSERT_TRUE(lineAligned(n)) << i;
        n->setTag(i);
        n->setPosition(float(i), float(-i));
        if (auto* big = dynamic_cast<BigNode*>(n)) std::memset(big->payload, i & 0xff, sizeof big->payload);
        nodes.emplace_back(n);
        n->release();  // the RefPtr holds it now
    }
    for (int i = 0; i < 300; ++i) {
        Node* n = nodes[i].get();
        EXPECT_EQ(n->getTag(), i);
        EXPECT_EQ(n->getPositionX(), float(i));
        if (auto* big = dynamic_cast<BigNode*>(n)) {
            for (unsigned char c : big->payload) ASSERT_EQ(c, i & 0xff) << i;
        }
    }
}

TEST(NodeMemory, AFreedNodeSlotServesTheNextNodeOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "every object is allocated on its own under AddressSanitizer";
#else
    Sprite* a = new Sprite;
    void* where = a;
    a->release();
    Sprite* b = new Sprite;
    EXPECT_EQ(static_cast<void*>(b), where);
    b->release();
#endif
}
