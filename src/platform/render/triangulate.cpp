#include "platform/render/triangulate.h"

namespace vx {

namespace {
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside so touching vertices block the ear.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

float SignedArea2(const Vec2* p, int n) {
  float a = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a;
}

void Triangulate(const Vec2* p, int n, std::vector<int>& out, std::vector<int>& v) {
  out.clear();
  if (n < 3) return;
  v.clear();
  // Work counter-clockwise whatever the input winding.
  if (SignedArea2(p, n) >= 0)
    for (int i = 0; i < n; ++i) v.push_back(i);
  else
    for (int i = n - 1; i >= 0; --i) v.push_back(i);

  int guard = 2 * n;  // a full pass without an ear means the polygon is not simple
  for (int i = 0; v.size() > 3;) {
    int m = int(v.size());
    int ia = v[size_t((i + m - 1) % m)], ib = v[size_t(i % m)], ic = v[size_t((i + 1) % m)];
    Vec2 a = p[ia], b = p[ib], c = p[ic];
    float turn = Cross(a, b, c);
    if (turn == 0) {
      // A vertex in a straight run adds no area: drop it.
      v.erase(v.begin() + (i % m));
      guard = 2 * int(v.size());
      i = i % int(v.size());
      continue;
    }
    bool ear = turn > 0;
    for (int k = 0; ear && k < m; ++k) {
      int iv = v[size_t(k)];
      if (iv == ia || iv == ib || iv == ic) continue;
      if (p[iv] == a || p[iv] == b || p[iv] == c) continue;
      if (InTriangle(p[iv], a, b, c)) ear = false;
    }
    if (ear) {
      out.push_back(ia);
      out.push_back(ib);
      out.push_back(ic);
      v.erase(v.begin() + (i % m));
      guard = 2 * int(v.size());
      i = i % int(v.size());
      continue;
    }
    if (--guard <= 0) {
      // Not simple (or degenerate): fan out what is left rather than loop forever.
      for (size_t k = 1; k + 1 < v.size(); ++k) {
        out.push_back(v[0]);
        out.push_back(v[k]);
        out.push_back(v[k + 1]);
      }
      return;
    }
    i = (i + 1) % m;
  }
  out.push_back(v[0]);
  out.push_back(v[1]);
  out.push_back(v[2]);
}

}  // namespace vx
