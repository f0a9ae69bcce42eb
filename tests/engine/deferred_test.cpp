/*
 * Checks that pixel data described by a maker function is produced on the first read and kept from
 * then on, whether it is held directly, by a sprite or by a texture. The maker used here adds to a
 * counter, so a test can tell when it ran and how often. It holds that counter by reference, so
 * the counter has to outlive every read.
 */
#include "engine/deferred.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/ui/sprite_data.hpp"

namespace hive {
namespace {

// A 2 x 1 picture's pixels.
const std::vector<uint8_t> kTwoPixels = {1, 2, 3, 4, 5, 6, 7, 8};

// A painter of kTwoPixels that counts how often it is asked.
Deferred<std::vector<uint8_t>>::Maker Counting(std::atomic<int>& paints) {
  return [&paints] {
    // The count is atomic because the maker runs on one of the reader threads in the threaded
    // test.
    ++paints;
    return kTwoPixels;
  };
}

TEST(Deferred, APictureHasItsSizeAtOnceAndItsPixelsFromTheFirstReadOn) {
  std::atomic<int> paints = 0;
  const SpriteData sprite("two", 2, 1, Counting(paints));
  const Texture texture("two", 2, 1, Counting(paints));
  EXPECT_EQ(sprite.name, "two");
  EXPECT_EQ(sprite.width, 2);
  EXPECT_EQ(sprite.height, 1);
  EXPECT_EQ(texture.width, 2);
  EXPECT_EQ(paints, 0) << "nothing is painted before the pixels are read";
  EXPECT_EQ(sprite.rgba(), kTwoPixels);
  EXPECT_EQ(sprite.rgba(), kTwoPixels);
  EXPECT_EQ(paints, 1) << "painted once, however often it is read";
  EXPECT_TRUE(texture.hasPixels());
  EXPECT_EQ(texture.pixels(), kTwoPixels);
  // The sprite's painting made the count 1 and the texture's makes it 2, as each was given a maker
  // of its own.
  EXPECT_EQ(paints, 2);
}

TEST(Deferred, ReadersOnManyThreadsShareOnePainting) {
  std::atomic<int> paints = 0;
  const Deferred<std::vector<uint8_t>> pixels(Counting(paints));
  std::vector<const std::vector<uint8_t>*> seen(8);
  std::vector<std::thread> readers;
  // Each thread writes only its own element of a vector sized beforehand, so no lock is needed; i
  // is captured by value because the loop goes on changing it.
  for (size_t i = 0; i < seen.size(); ++i) readers.emplace_back([&, i] { seen[i] = &pixels.get(); });
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(paints, 1);
  for (const std::vector<uint8_t>* read : seen) {
    ASSERT_EQ(read, seen[0]) << "every reader sees the same pixels";
    EXPECT_EQ(*read, kTwoPixels);
  }
}

TEST(Deferred, AMoveBeforeTheFirstReadHandsOverTheMaker) {
  std::atomic<int> paints = 0;
  Deferred<std::vector<uint8_t>> from(Counting(paints));
  const Deferred<std::vector<uint8_t>> to(std::move(from));
  // The move itself must not run the maker.
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(to.get(), kTwoPixels);
  EXPECT_EQ(paints, 1);
}

TEST(Deferred, PixelsHandedOverAreReadAsGiven) {
  EXPECT_EQ(SpriteData("two", 2, 1, kTwoPixels).rgba(), kTwoPixels);
  EXPECT_EQ(Texture("two", 2, 1, kTwoPixels).pixels(), kTwoPixels);
  EXPECT_TRUE(SpriteData().rgba().empty()) << "a picture without pixels";
  EXPECT_FALSE(Texture().hasPixels());
}

}  // namespace
}  // namespace hive
