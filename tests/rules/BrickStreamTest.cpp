// The bricks of one game: 2, 4, 8 and 16 alike, the same for a seed on every build, and a
// stream taken up from its count going on as if it had never stopped.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "rules/BrickStream.h"

using tumblor::rules::BrickStream;

namespace {

std::vector<int> Deal(BrickStream stream, int count) {
  std::vector<int> bricks;
  for (int i = 0; i < count; ++i) bricks.push_back(stream.Next());
  return bricks;
}

TEST(BrickStream, DealsOnly2To16AndEachAboutAQuarterOfTheTime) {
  BrickStream stream(20270104);
  std::map<int, int> dealt;
  constexpr int kDraws = 8000;
  for (int i = 0; i < kDraws; ++i) ++dealt[stream.Next()];
  ASSERT_EQ(dealt.size(), 4u);
  // Five standard deviations either way.
  for (int number : {2, 4, 8, 16}) EXPECT_NEAR(dealt[number], kDraws / 4, 200) << number;
}

TEST(BrickStream, ASeedDealsTheSameBricksOnEveryBuildAndGoesOnFromItsCount) {
  // Written down once: a build whose integer arithmetic or mapping differs deals otherwise.
  EXPECT_EQ(Deal(BrickStream(1), 12), (std::vector<int>{8, 8, 16, 4, 4, 16, 16, 8, 4, 16, 4, 8}));
  EXPECT_EQ(Deal(BrickStream(0xFFFFFFFFFFFFFFFFull), 6), (std::vector<int>{16, 16, 2, 4, 8, 16}));

  BrickStream played(99);
  std::vector<int> first = Deal(played, 40);
  BrickStream halfway(99);
  for (int i = 0; i < 25; ++i) halfway.Next();
  EXPECT_EQ(halfway.Drawn(), 25u);
  std::vector<int> rest = Deal(BrickStream(99, 25), 15);
  EXPECT_EQ(rest, std::vector<int>(first.begin() + 25, first.end())) << "a stream resumed from its count";
  EXPECT_NE(Deal(BrickStream(100), 40), first) << "another seed, other bricks";
}

}  // namespace
