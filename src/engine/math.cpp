/*
 * Builds rotations and matrices and converts between them. Quaternions become 3x3 matrices through
 * ToMat3, to read Euler angles or fill a TRS matrix, and LookRotation goes the other way through
 * FromMat3, which uses the same row and column layout. Products apply the right-hand factor first,
 * for quaternions as for matrices.
 */
#include "engine/math.hpp"

#include <algorithm>
#include <iterator>

namespace hive {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  // A quaternion holds half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  // The rightmost factor acts first, so this order is what makes it z, then x, then y.
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < Mathf::Epsilon) return identity();
  return {x / len, y / len, z / len, w / len};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  const Vector3 q{x, y, z};
  // The doubled cross product serves both terms; the shortcut holds only for a unit quaternion.
  const Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

namespace {
struct Mat3 {
  float m[3][3];
};

// Indexed row, then column. The formula assumes a unit quaternion, which is why eulerAngles
// normalizes first.
Mat3 ToMat3(Quaternion q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Divides by four times one component, choosing one that is well away from zero. The identity has
// trace 3, so s is 4 and w is 1; a half turn about y has trace -1 and its largest diagonal entry
// at [1][1], so s is 4 and y is 1.
Quaternion FromMat3(const Mat3& r) {
  const float trace = r.m[0][0] + r.m[1][1] + r.m[2][2];
  Quaternion q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(r.m[2][1] - r.m[1][2]) / s, (r.m[0][2] - r.m[2][0]) / s, (r.m[1][0] - r.m[0][1]) / s, 0.25f * s};
  } else if (r.m[0][0] > r.m[1][1] && r.m[0][0] > r.m[2][2]) {
    const float s = std::sqrt(1.0f + r.m[0][0] - r.m[1][1] - r.m[2][2]) * 2;
    q = {0.25f * s, (r.m[0][1] + r.m[1][0]) / s, (r.m[0][2] + r.m[2][0]) / s, (r.m[2][1] - r.m[1][2]) / s};
  } else if (r.m[1][1] > r.m[2][2]) {
    const float s = std::sqrt(1.0f + r.m[1][1] - r.m[0][0] - r.m[2][2]) * 2;
    q = {(r.m[0][1] + r.m[1][0]) / s, 0.25f * s, (r.m[1][2] + r.m[2][1]) / s, (r.m[0][2] - r.m[2][0]) / s};
  } else {
    const float s = std::sqrt(1.0f + r.m[2][2] - r.m[0][0] - r.m[1][1]) * 2;
    q = {(r.m[0][2] + r.m[2][0]) / s, (r.m[1][2] + r.m[2][1]) / s, 0.25f * s, (r.m[1][0] - r.m[0][1]) / s};
  }
  return q.normalized();
}

// fmod keeps the sign of its input, hence the correction: -30 becomes 330, while 725 becomes 5.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod can return exactly 360 after adding to a tiny negative value.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  const Mat3 r = ToMat3(normalized());
  // Rounding can push the entry just past 1, where asin would return NaN.
  const float sx = std::clamp(-r.m[1][2], -1.0f, 1.0f);
  const float ex = std::asin(sx);
  float ey = 0, ez = 0;
  // In the y, x, z order [1][2] holds -sin(x), and the entries read in this branch share a factor
  // cos(x), which cancels in atan2 while it is not close to zero.
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(r.m[0][2], r.m[2][2]);
    ez = std::atan2(r.m[1][0], r.m[1][1]);
  } else {
    // Within about a quarter degree of x = 90 or -90, y and z turn about the same line, so z stays
    // 0 and y takes the whole turn: Euler(90, 30, 10) reads back as about (90, 20, 0).
    ey = std::atan2(-r.m[2][0], r.m[0][0]);
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < Mathf::Epsilon) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // up and f are parallel, as when looking straight up with the default up; f = (0, 1, 0) then
  // gives r = (-1, 0, 0).
  if (r.sqrMagnitude() < Mathf::Epsilon) r = Vector3::Cross(Vector3::forward(), f).normalized();
  const Vector3 u = Vector3::Cross(f, r);
  const Mat3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
  return FromMat3(m);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosTheta = Dot(a, b);
  if (cosTheta < 0) {
    // q and -q are the same rotation; flipping one takes the shorter arc.
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  if (cosTheta > 0.9995f) {
    // Under about 1.8 degrees between the quaternions sinTheta nears zero, so a normalized
    // straight blend replaces the division.
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float d = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // A dot of 0.707 is 45 degrees, doubled to 90. Near 1 acos magnifies rounding error, so angles
  // below about 0.16 degrees read as 0.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

// Each column is a rotated axis times its scale, so a point is scaled, then rotated, then moved. r
// must have unit length; the bottom row stays 0, 0, 0, 1 from the default matrix.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  const Mat3 rot = ToMat3(r);
  Matrix4x4 out;
  for (int row = 0; row < 3; ++row) {
    out.at(row, 0) = rot.m[row][0] * s.x;
    out.at(row, 1) = rot.m[row][1] * s.y;
    out.at(row, 2) = rot.m[row][2] * s.z;
  }
  out.at(0, 3) = t.x;
  out.at(1, 3) = t.y;
  out.at(2, 3) = t.z;
  return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 out;
  // The default matrix is the identity, whose last 1 would add to w.
  std::fill(std::begin(out.m), std::end(out.m), 0.0f);
  out.at(0, 0) = f / aspect;
  out.at(1, 1) = f;
  out.at(2, 2) = (zFar + zNear) / (zFar - zNear);
  out.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  // Copies view z into w for the divide. With near 1 and far 3, z = 1 gives -1 / 1 and z = 3 gives
  // 3 / 3.
  out.at(3, 2) = 1.0f;
  return out;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float zNear, float zFar) {
  Matrix4x4 out;
  out.at(0, 0) = 1.0f / (halfHeight * aspect);
  out.at(1, 1) = 1.0f / halfHeight;
  // With near 1 and far 3 the depth is z - 2, mapping 1 to -1 and 3 to 1; w stays 1.
  out.at(2, 2) = 2.0f / (zFar - zNear);
  out.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(r, k) * o.at(k, c);
      out.at(r, c) = sum;
    }
  }
  return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector4 v = *this * Vector4{p.x, p.y, p.z, 1.0f};
  // A point on the camera plane has w near 0, so its divide is skipped.
  const float w = std::fabs(v.w) > Mathf::Epsilon ? v.w : 1.0f;
  return {v.x / w, v.y / w, v.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  const Vector4 v = *this * Vector4{p.x, p.y, p.z, 1.0f};
  return {v.x, v.y, v.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 d) const {
  const Vector4 v = *this * Vector4{d.x, d.y, d.z, 0.0f};
  return {v.x, v.y, v.z};
}

// Computes the sixteen cofactors, transposed, and divides them by the determinant. A near-singular
// matrix gives the identity, so a caller that must tell the difference checks first, as
// Collider::Raycast does with Degenerate.
Matrix4x4 Matrix4x4::inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 out;
  if (std::fabs(det) < 1e-12f) return out;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * det;
  return out;
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace hive
