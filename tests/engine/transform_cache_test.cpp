/*
 * Checks that transforms never serve a stale cached matrix. For each case it builds a small
 * hierarchy, reads the matrices so that any cache is filled, applies one change, and compares what
 * the transforms now return with matrices computed from the local values. The comparison is on raw
 * bits, so the cached path must do the same arithmetic in the same order.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/world_fixture.hpp"

namespace hive::test {
namespace {

// The world matrix built afresh up the parent chain, the way the cache must match bit for bit.
Matrix4x4 Fresh(const Transform& t) {
  const Matrix4x4 local = Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
  const Transform* p = t.parent();
  // The parent's full matrix is built first and multiplied by the local one on the right.
  // Floating-point products depend on their grouping, so another grouping could differ in the last
  // bits.
  return p != nullptr ? Fresh(*p) * local : local;
}

// Comparing bytes tells 0.0 from -0.0, which == treats as equal. The case that turns a root's z
// from 0 to -0 needs this to be seen as a change.
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// Grand, parent and child form one line of descent; other is a separate root that the child can be
// moved to.
struct Chain {
  Transform* grand;
  Transform* parent;
  Transform* child;
  Transform* other;
};

struct ChangeCase {
  std::string name;
  std::function<void(Chain&)> change;
};

class TransformCacheTest : public WorldFixture {};

TEST_F(TransformCacheTest, MatricesReadBeforeAChangeFollowIt) {
  const std::vector<ChangeCase> cases = {
      {"parent moved", [](Chain& c) { c.parent->localPosition.x += 0.25f; }},
      {"grandparent turned",
       [](Chain& c) {
         c.grand->localRotation = Quaternion::Euler({0, 0, 33});
       }},
      {"parent scaled",
       [](Chain& c) {
         c.parent->localScale = {2, 0.5f, 1};
       }},
      {"a root's zero turns negative", [](Chain& c) { c.grand->localPosition.z = -0.0f; }},
      {"parent placed in world",
       [](Chain& c) {
         c.parent->SetPosition({-3, 4, 0});
       }},
      {"child moved to another parent", [](Chain& c) { c.child->SetParent(c.other, false); }},
      {"child moved keeping its pose", [](Chain& c) { c.child->SetParent(c.other); }},
      {"parent made a root", [](Chain& c) { c.parent->SetParent(nullptr, false); }},
      {"other parent moved after the move",
       [](Chain& c) {
         // The matrix is read between the move and the second change, so it is cached again under
         // the new parent. The last line must then invalidate it through that new link.
         c.child->SetParent(c.other, false);
         (void)c.child->localToWorldMatrix();
         c.other->localPosition.y -= 1.5f;
       }},
  };
  // An empty scene is enough, since the cases create their own objects in it.
  LoadScene([](Scene&) {});
  for (const ChangeCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    Chain c{};
    c.grand = &CreateGameObject("Grand")->transform();
    c.parent = &CreateGameObject("Parent", c.grand)->transform();
    c.child = &CreateGameObject("Child", c.parent)->transform();
    c.other = &CreateGameObject("Other")->transform();
    c.grand->localPosition = {1, 2, 0};
    c.grand->localRotation = Quaternion::Euler({0, 0, 10});
    c.parent->localPosition = {0.3f, -0.7f, 0};
    c.parent->localScale = {1.5f, 1.5f, 1};
    c.child->localPosition = {2, 1, 0};
    c.other->localPosition = {-5, 0.1f, 0};
    c.other->localRotation = Quaternion::Euler({0, 0, -71});
    const std::vector<Transform*> all = {c.grand, c.parent, c.child, c.other};
    std::vector<Matrix4x4> before;
    // Both matrices are read before the change. Without this there would be nothing cached that
    // could go stale, and the test would pass without proving anything.
    for (Transform* t : all) {
      before.push_back(t->localToWorldMatrix());
      (void)t->worldToLocalMatrix();
      ASSERT_TRUE(SameBits(before.back(), Fresh(*t)));
    }

    tc.change(c);
    bool anyMoved = false;
    for (size_t i = 0; i < all.size(); ++i) {
      const Matrix4x4 fresh = Fresh(*all[i]);
      // Tracks whether the change altered at least one matrix. A case that moved nothing would
      // match even with a stale cache, so the check after the loop rejects it.
      anyMoved = anyMoved || !SameBits(before[i], fresh);
      EXPECT_TRUE(SameBits(all[i]->localToWorldMatrix(), fresh)) << all[i]->gameObject().name;
      // The inverse is compared as well, since it could be left stale while the forward matrix is
      // refreshed.
      EXPECT_TRUE(SameBits(all[i]->worldToLocalMatrix(), fresh.inverse())) << all[i]->gameObject().name;
    }
    EXPECT_TRUE(anyMoved);
  }
}

}  // namespace
}  // namespace hive::test
