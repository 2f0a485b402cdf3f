// Weak handles and ids of objects: empty once the target is marked destroyed, whether they were
// made before or after, never revived by a new object in the old one's slot, and shared by an
// object and the part that lives and dies with it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/object.h"

namespace {

using platform::Object;
using platform::ObjectId;
using platform::Ref;

class HandleTarget : public Object {
  public:
    void MarkGone() { MarkDestroyed(); }
};

class DerivedHandleTarget : public HandleTarget {};

// An object with a part that shares its slot, as an object and its transform do.
class HandleWhole : public HandleTarget {
  public:
    class Part : public Object {
      public:
        explicit Part(const Object& owner) : Object(PartOf{owner}) {}
    };
    Part part{*this};
};

TEST(ObjectHandleTest, HandlesMadeBeforeOrAfterDestructionAreEmpty) {
    DerivedHandleTarget target;
    const Ref<DerivedHandleTarget> before(&target);
    const Ref<HandleTarget> converted = before;
    ASSERT_EQ(before.Get(), &target);
    ASSERT_EQ(converted.Get(), &target);
    target.MarkGone();
    EXPECT_FALSE(target.IsAlive());
    EXPECT_EQ(before.Get(), nullptr);
    EXPECT_EQ(converted.Get(), nullptr);
    // The object still exists (its destructor has not run): a handle made now is empty too.
    EXPECT_EQ(Ref<DerivedHandleTarget>(&target).Get(), nullptr);
    EXPECT_EQ(Ref<Object>(target).Get(), nullptr);
    EXPECT_THROW(*Ref<HandleTarget>(&target), platform::EmptyReferenceError);
}

TEST(ObjectHandleTest, AReusedSlotDoesNotReviveOldHandles) {
    std::vector<Ref<HandleTarget>> old;
    for (int i = 0; i < 8; ++i) {
        auto target = std::make_unique<HandleTarget>();
        old.emplace_back(target.get());
        if (i % 2 == 0) {
            target->MarkGone();  // destroyed by the scene, then freed
        }
    }
    std::vector<std::unique_ptr<HandleTarget>> fresh;
    std::vector<Ref<HandleTarget>> current;
    for (int i = 0; i < 8; ++i) {
        fresh.push_back(std::make_unique<HandleTarget>());
        current.emplace_back(fresh.back().get());
    }
    for (std::size_t i = 0; i < old.size(); ++i) {
        EXPECT_EQ(old[i].Get(), nullptr) << i;
        EXPECT_EQ(current[i].Get(), fresh[i].get()) << i;
    }
}

TEST(ObjectHandleTest, AnIdNamesOnlyItsLiveObject) {
    HandleTarget first;
    HandleTarget second;
    const ObjectId id(first);
    EXPECT_TRUE(id.Alive());
    EXPECT_TRUE(id.Names(first));
    EXPECT_FALSE(id.Names(second));
    EXPECT_FALSE(ObjectId().Alive());
    EXPECT_FALSE(ObjectId().Names(first));
    first.MarkGone();
    EXPECT_FALSE(id.Alive());
    EXPECT_FALSE(id.Names(first));
    EXPECT_FALSE(ObjectId(first).Alive());
}

TEST(ObjectHandleTest, APartSharesItsOwnersSlotAndTheOwnerGivesItBackOnce) {
    auto whole = std::make_unique<HandleWhole>();
    const Ref<HandleWhole::Part> part(&whole->part);
    EXPECT_TRUE(ObjectId(whole->part).Names(*whole));
    whole->MarkGone();
    EXPECT_EQ(part.Get(), nullptr);
    whole.reset();
    // Were the slot given back twice, these two would share it, and destroying one would empty
    // the other's handles.
    auto kept = std::make_unique<HandleWhole>();
    auto gone = std::make_unique<HandleWhole>();
    const Ref<HandleWhole> keptRef(kept.get());
    const Ref<HandleWhole::Part> keptPart(&kept->part);
    gone.reset();
    EXPECT_EQ(keptRef.Get(), kept.get());
    EXPECT_EQ(keptPart.Get(), &kept->part);
}

}  // namespace
