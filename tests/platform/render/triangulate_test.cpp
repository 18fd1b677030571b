/*
 * Checks the triangulator through its index output alone: the triangles must add up to the
 * polygon's own area and use only indices of its points, with the points given in either order.
 * Crossing outlines and inputs of fewer than three points have tests of their own, since area says
 * nothing useful there.
 */
#include "platform/render/triangulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using vx::Vec2;

// Each triangle's area counts as positive, so flipped or overlapping triangles raise the sum
// instead of cancelling out.
float TrianglesArea(const std::vector<Vec2>& p, const std::vector<int>& tris) {
  float sum = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 a = p[size_t(tris[i])], b = p[size_t(tris[i + 1])], c = p[size_t(tris[i + 2])];
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return sum;
}

struct PolygonCase {
  const char* name;
  std::vector<Vec2> points;
};

void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

class TriangulateTest : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(TriangulateTest, TrianglesCoverExactlyThePolygonInBothWindings) {
  std::vector<Vec2> p = GetParam().points;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int> tris, scratch;
    vx::Triangulate(p.data(), int(p.size()), tris, scratch);
    float area = std::fabs(vx::SignedArea2(p.data(), int(p.size()))) * 0.5f;
    // The tolerance grows with the shape but never drops below 1e-3: the UShape covers 36 - 8 =
    // 28, so it may be off by 0.028.
    EXPECT_NEAR(TrianglesArea(p, tris), area, 1e-3f * std::max(1.f, area)) << (pass ? "reversed" : "as given");
    for (int t : tris) {
      EXPECT_GE(t, 0);
      EXPECT_LT(t, int(p.size()));
    }
    std::reverse(p.begin(), p.end());
  }
}

// Ten corners 36 degrees apart, at radius 3 and 1 in turn, so every second corner points inwards.
std::vector<Vec2> Star() {
  std::vector<Vec2> s;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 ? 1.f : 3.f, t = float(i) * 3.14159265f / 5.f;
    s.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriangulateTest,
    ::testing::Values(PolygonCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}},
                      PolygonCase{"Square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
                      PolygonCase{"LShape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
                      PolygonCase{"UShape", {{-3, -3}, {3, -3}, {3, 3}, {1, 3}, {1, -1}, {-1, -1}, {-1, 3}, {-3, 3}}},
                      PolygonCase{"Star", Star()},
                      PolygonCase{"CollinearPointOnAnEdge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triangulate, SelfCrossingPolygonStillEnds) {
  std::vector<Vec2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  std::vector<int> tris, scratch;
  vx::Triangulate(bowtie.data(), int(bowtie.size()), tris, scratch);
  // The two halves of the bowtie cancel to a signed area of 0, so only the count is checked: four
  // points allow at most two triangles, six indices.
  EXPECT_EQ(tris.size() % 3, 0u);
  EXPECT_LE(tris.size(), 6u);
}

TEST(Triangulate, FewerThanThreePointsGiveNothing) {
  std::vector<Vec2> two{{0, 0}, {1, 1}};
  // Starts filled, so an early return that leaves old indices behind fails.
  std::vector<int> tris{1, 2, 3}, scratch;
  vx::Triangulate(two.data(), 2, tris, scratch);
  EXPECT_TRUE(tris.empty());
}

}  // namespace
