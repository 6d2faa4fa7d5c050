#include "app/client/ShapeMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace {

using Vertex = ShapeMeshes::Vertex;
constexpr float kPi = 3.14159265358979f;

void Triangle(std::vector<Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, float cap = 0) {
  glm::vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
  out.push_back({a, n, cap});
  out.push_back({b, n, cap});
  out.push_back({c, n, cap});
}

void QuadFace(std::vector<Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  Triangle(out, a, b, c);
  Triangle(out, a, c, d);
}

// A ring of `count` points round the y axis at height y, radius r (x scaled by sx).
std::vector<glm::vec3> Ring(int count, float y, float r, float startAngle = 0, float sx = 1) {
  std::vector<glm::vec3> ring;
  for (int i = 0; i < count; ++i) {
    const float a = startAngle + 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
    ring.push_back({std::cos(a) * r * sx, y, std::sin(a) * r});
  }
  return ring;
}

// A prism over a ring: sides, a top and a bottom cap.
std::vector<Vertex> Prism(const std::vector<glm::vec3>& bottom, const std::vector<glm::vec3>& top) {
  std::vector<Vertex> out;
  const size_t n = bottom.size();
  const glm::vec3 topCentre{0, top[0].y, 0};
  const glm::vec3 bottomCentre{0, bottom[0].y, 0};
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    // The rings run counter-clockwise seen from below (+x towards +z), so outward faces go
    // bottom[j], bottom[i], top[i], top[j].
    QuadFace(out, bottom[j], bottom[i], top[i], top[j]);
    Triangle(out, topCentre, top[j], top[i]);
    Triangle(out, bottomCentre, bottom[i], bottom[j]);
  }
  return out;
}

std::vector<Vertex> HexPrism() {
  // The hexagon inscribed in the cylinder of the same size: corners at 30 + 60k degrees on the
  // circle of radius 0.5, so two of them point along ±z and the flats face ±x.
  return Prism(Ring(6, -0.5f, 0.5f, kPi / 6), Ring(6, 0.5f, 0.5f, kPi / 6));
}

std::vector<Vertex> Box() {
  std::vector<Vertex> out;
  const float h = 0.5f;
  const glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                          {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  QuadFace(out, p[0], p[3], p[2], p[1]);  // -z
  QuadFace(out, p[4], p[5], p[6], p[7]);  // +z
  QuadFace(out, p[0], p[4], p[7], p[3]);  // -x
  QuadFace(out, p[1], p[2], p[6], p[5]);  // +x
  QuadFace(out, p[3], p[7], p[6], p[2]);  // +y
  QuadFace(out, p[0], p[1], p[5], p[4]);  // -y
  return out;
}

std::vector<Vertex> Cone() {
  std::vector<Vertex> out;
  const std::vector<glm::vec3> base = Ring(12, -0.5f, 0.5f);
  const glm::vec3 tip{0, 0.5f, 0};
  const glm::vec3 centre{0, -0.5f, 0};
  for (size_t i = 0; i < base.size(); ++i) {
    const size_t j = (i + 1) % base.size();
    Triangle(out, base[j], base[i], tip);
    Triangle(out, centre, base[i], base[j]);
  }
  return out;
}

// A face of a sphere of radius 0.5 split into four, its new corners pushed out onto the sphere.
void SplitOnSphere(std::vector<Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  auto mid = [](glm::vec3 p, glm::vec3 q) { return glm::normalize(p + q) * 0.5f; };
  const glm::vec3 ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
  Triangle(out, a, ab, ca);
  Triangle(out, b, bc, ab);
  Triangle(out, c, ca, bc);
  Triangle(out, ab, bc, ca);
}

// An icosahedron split once: 80 flat faces, radius 0.5.
std::vector<Vertex> Sphere() {
  const float t = (1 + std::sqrt(5.0f)) / 2;
  std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                              {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                              {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (auto& p : v) {
    p = glm::normalize(p) * 0.5f;
  }
  const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  std::vector<Vertex> out;
  for (const auto& f : faces) {
    SplitOnSphere(out, v[static_cast<size_t>(f[0])], v[static_cast<size_t>(f[1])],
                  v[static_cast<size_t>(f[2])]);
  }
  return out;
}

// The sphere with fewer faces: an octahedron split once (32 flat faces), so it still reaches
// 0.5 along each axis.
std::vector<Vertex> LowSphere() {
  std::vector<Vertex> out;
  for (const float sx : {-0.5f, 0.5f}) {
    for (const float sy : {-0.5f, 0.5f}) {
      for (const float sz : {-0.5f, 0.5f}) {
        glm::vec3 a{sx, 0, 0}, b{0, sy, 0}, c{0, 0, sz};
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0) {
          std::swap(b, c);  // counter-clockwise seen from outside
        }
        SplitOnSphere(out, a, b, c);
      }
    }
  }
  return out;
}

// Two hemispheres of radius 0.5 meeting at y = 0 with a band between them; the shader pulls
// the halves apart along y.
// `segments` round the axis, `rings` bands per hemisphere (the equator excluded).
std::vector<Vertex> Capsule(int segments, int rings) {
  std::vector<Vertex> out;
  auto point = [=](int ring, int seg, float side) {
    const float lat = (kPi / 2) * static_cast<float>(ring) / static_cast<float>(rings);
    const float lon = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    return glm::vec3(std::cos(lon) * std::cos(lat) * 0.5f, side * std::sin(lat) * 0.5f,
                     std::sin(lon) * std::cos(lat) * 0.5f);
  };
  for (int s = 0; s < segments; ++s) {
    const int n = (s + 1) % segments;
    for (int r = 0; r < rings; ++r) {
      // Upper half: outward winding is (r, n), (r, s), (r+1, s), (r+1, n) as in the prism.
      const glm::vec3 a = point(r, n, 1), b = point(r, s, 1), c = point(r + 1, s, 1),
                      d = point(r + 1, n, 1);
      Triangle(out, a, b, c, 1);
      if (r + 1 < rings) {
        Triangle(out, a, c, d, 1);
      }
      const glm::vec3 e = point(r, s, -1), f = point(r, n, -1), g = point(r + 1, n, -1),
                      h = point(r + 1, s, -1);
      Triangle(out, e, f, g, -1);
      if (r + 1 < rings) {
        Triangle(out, e, g, h, -1);
      }
    }
    // The straight band: its upper edge moves with the upper half, its lower edge with the lower.
    const glm::vec3 lo0 = point(0, s, -1), lo1 = point(0, n, -1), up0 = point(0, s, 1),
                    up1 = point(0, n, 1);
    glm::vec3 normal = glm::normalize(glm::vec3(lo0.x + lo1.x, 0, lo0.z + lo1.z));
    out.push_back({lo1, normal, -1});
    out.push_back({lo0, normal, -1});
    out.push_back({up0, normal, 1});
    out.push_back({lo1, normal, -1});
    out.push_back({up0, normal, 1});
    out.push_back({up1, normal, 1});
  }
  return out;
}

std::vector<Vertex> Quad() {
  std::vector<Vertex> out;
  const glm::vec3 a{-0.5f, 0, -0.5f}, b{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f};
  QuadFace(out, a, d, c, b);  // facing +y
  QuadFace(out, a, b, c, d);  // facing -y
  return out;
}

std::vector<Vertex> Wedge() {
  std::vector<Vertex> out;
  const float h = 0.5f;
  const glm::vec3 a{-h, -h, -h}, b{h, -h, -h}, c{h, -h, h}, d{-h, -h, h};
  const glm::vec3 ridgeLeft{-h, h, 0}, ridgeRight{h, h, 0};
  QuadFace(out, a, b, c, d);                   // -y
  QuadFace(out, a, ridgeLeft, ridgeRight, b);  // the slope facing -z
  QuadFace(out, d, c, ridgeRight, ridgeLeft);  // the slope facing +z
  Triangle(out, a, d, ridgeLeft);              // -x
  Triangle(out, b, ridgeRight, c);             // +x
  return out;
}

// Smooth-shaded: each vertex takes the normal of the tube's surface. `around` steps round the
// ring, `tube` round the tube.
std::vector<Vertex> Torus(int around, int tube) {
  constexpr float kMajor = 0.375f;
  constexpr float kMinor = 0.125f;
  auto at = [=](int i, int j) {
    const float u = 2 * kPi * static_cast<float>(i) / static_cast<float>(around);
    const float v = 2 * kPi * static_cast<float>(j) / static_cast<float>(tube);
    const glm::vec3 out{std::cos(u), 0, std::sin(u)};
    const glm::vec3 position =
        out * (kMajor + kMinor * std::cos(v)) + glm::vec3(0, 0.5f * std::sin(v), 0);
    const glm::vec3 normal = glm::normalize(out * std::cos(v) + glm::vec3(0, std::sin(v), 0));
    return Vertex{position, normal, 0};
  };
  std::vector<Vertex> out;
  for (int i = 0; i < around; ++i) {
    for (int j = 0; j < tube; ++j) {
      const Vertex a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // Seen from outside the tube: (i, j) -> (i, j+1) -> (i+1, j+1) turns counter-clockwise.
      out.insert(out.end(), {a, d, c, a, c, b});
    }
  }
  return out;
}

// A half ring of outer radius 0.5 and inner radius 0.3 centred at y = 0, on two legs reaching
// down to y = -0.5.
std::vector<Vertex> Arch() {
  constexpr int kSteps = 10;
  constexpr float kOuter = 0.5f;
  constexpr float kInner = 0.3f;
  const float h = 0.5f;
  std::vector<Vertex> out;
  auto rim = [](float radius, int step) {
    const float a = kPi * static_cast<float>(step) / kSteps;
    return glm::vec3(std::cos(a) * radius, std::sin(a) * radius, 0);
  };
  auto face = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r, glm::vec3 s) {
    // p q r s counter-clockwise seen from +z; the front face at +z, the back one mirrored.
    const glm::vec3 front{0, 0, h};
    QuadFace(out, p + front, q + front, r + front, s + front);
    QuadFace(out, p - front, s - front, r - front, q - front);
  };
  auto side = [&](glm::vec3 p, glm::vec3 q) {
    // The strip from p to q, facing right of the way from p to q seen from +z.
    const glm::vec3 front{0, 0, h};
    QuadFace(out, p - front, q - front, q + front, p + front);
  };
  for (int i = 0; i < kSteps; ++i) {
    face(rim(kInner, i), rim(kOuter, i), rim(kOuter, i + 1), rim(kInner, i + 1));
    side(rim(kOuter, i), rim(kOuter, i + 1));
    side(rim(kInner, i + 1), rim(kInner, i));
  }
  for (const float sign : {-1.0f, 1.0f}) {
    // Each leg from its left edge to its right one, so one winding serves both.
    const float left = std::min(sign * kInner, sign * kOuter);
    const float right = std::max(sign * kInner, sign * kOuter);
    const glm::vec3 downLeft{left, -h, 0}, downRight{right, -h, 0};
    const glm::vec3 topLeft{left, 0, 0}, topRight{right, 0, 0};
    face(downLeft, downRight, topRight, topLeft);
    side(downRight, topRight);
    side(topLeft, downLeft);
    side(downLeft, downRight);
  }
  return out;
}

}  // namespace

bool ShapeMeshes::HasLowDetail(engine::Visual::Shape shape) {
  using Shape = engine::Visual::Shape;
  return shape == Shape::Sphere || shape == Shape::Capsule || shape == Shape::Torus;
}

std::vector<ShapeMeshes::Vertex> ShapeMeshes::Build(engine::Visual::Shape shape, Detail detail) {
  using Shape = engine::Visual::Shape;
  const bool full = detail == Detail::Full;
  switch (shape) {
    case Shape::HexPrism:
      return HexPrism();
    case Shape::Box:
      return Box();
    case Shape::Cylinder:
      return Prism(Ring(12, -0.5f, 0.5f), Ring(12, 0.5f, 0.5f));
    case Shape::Cone:
      return Cone();
    case Shape::Sphere:
      return full ? Sphere() : LowSphere();
    case Shape::Capsule:
      return full ? Capsule(12, 3) : Capsule(8, 2);
    case Shape::Quad:
      return Quad();
    case Shape::Wedge:
      return Wedge();
    case Shape::Torus:
      return full ? Torus(16, 8) : Torus(8, 8);
    case Shape::Arch:
      return Arch();
  }
  return Box();
}
