#include "engine/render/plane_buckets.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/random.hpp"

namespace hive {
namespace {

struct Point {
  float x, z;
};

// Every point within one bucket's size of a place is among those visited near it, over points
// scattered on both sides of zero, piled on one spot, and added after the table had to grow.
TEST(PlaneBucketsTest, VisitsEveryPointWithinABucketsSize) {
  RandomSource random(7);
  std::vector<Point> points;
  for (int i = 0; i < 300; ++i) points.push_back({random.RangeFloat(-5, 5), random.RangeFloat(-5, 5)});
  for (int i = 0; i < 20; ++i) points.push_back({1.0f, -1.0f});
  PlaneBuckets buckets;
  constexpr float kSize = 0.5f;
  // Room for fewer than it gets, so that it grows on the way.
  buckets.Reset(kSize, 10);
  for (size_t i = 0; i < points.size(); ++i) buckets.Add(points[i].x, points[i].z, static_cast<uint32_t>(i));
  for (int q = 0; q < 200; ++q) {
    const Point at{random.RangeFloat(-5.5f, 5.5f), random.RangeFloat(-5.5f, 5.5f)};
    std::set<uint32_t> visited;
    buckets.ForEachNear(at.x, at.z, [&](uint32_t i) { EXPECT_TRUE(visited.insert(i).second) << "twice: " << i; });
    for (size_t i = 0; i < points.size(); ++i) {
      const float dx = points[i].x - at.x, dz = points[i].z - at.z;
      if (dx * dx + dz * dz < kSize * kSize) {
        EXPECT_TRUE(visited.count(static_cast<uint32_t>(i))) << i;
      }
    }
  }
  // A reset forgets every point.
  buckets.Reset(kSize, points.size());
  int seen = 0;
  buckets.ForEachNear(1.0f, -1.0f, [&](uint32_t) { ++seen; });
  EXPECT_EQ(seen, 0);
}

}  // namespace
}  // namespace hive
