// The simulator's fish ids: 1, 2, ... in the order fish are first seen after a frame, the lake's
// spawned fish first; a fish placed later, and one made where a destroyed fish was, take the next
// id, and the others keep theirs.
#include <gtest/gtest.h>

#include <vector>

#include "fish/fish.h"
#include "sim_fixture.h"

namespace {

class FishIdsTest : public SimTest {
  protected:
    // The ids of the dump's fish, in its order.
    std::vector<int> Ids() {
        std::vector<int> ids;
        const nlohmann::ordered_json dump = Dump();
        for (const auto& fish : dump["fish"]) {
            ids.push_back(fish["id"].get<int>());
        }
        return ids;
    }
    static std::vector<int> OneTo(int last) {
        std::vector<int> ids;
        for (int id = 1; id <= last; ++id) {
            ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(FishIdsTest, EachFishTakesTheNextIdWhenFirstSeenAndKeepsItWhileItLives) {
    Make();
    ASSERT_EQ(Run("start\nframes 2\n"), kExitDone) << errors.str();
    const int spawned = static_cast<int>(sim().TrackedFish().size());
    ASSERT_GT(spawned, 0) << "the lake spawned no fish";
    EXPECT_EQ(Ids(), OneTo(spawned));

    ASSERT_EQ(Run("fish Blue Small 0 3\nframes 3\nfish Pink Big 1 3\n"), kExitDone) << errors.str();
    EXPECT_EQ(Ids(), OneTo(spawned + 2));

    // A fish made after one was destroyed is a new fish, also when it is given the destroyed
    // one's memory (as the slabs do outside the sanitizer build).
    sim().GetEngine().GetScene().DestroyImmediate(sim().TrackedFish().back()->gameObject());
    ASSERT_EQ(Run("fish Yellow Small 2 3\nframes 1\n"), kExitDone) << errors.str();
    std::vector<int> expected = OneTo(spawned + 1);
    expected.push_back(spawned + 3);
    EXPECT_EQ(Ids(), expected);
}

}  // namespace
