/*
 * Measures signed distances from a point to simple outlines, blends colours, and paints a shader
 * into a square of an image. Coordinates are in a 32-unit tile with y growing downwards. Render
 * hands such points to the caller's shader, which can turn distances into colours, and averages
 * the answers into pixels. The distance and colour functions keep no state, so they can be called
 * in any order; Render alone writes to anything, namely the image it is given.
 */
#include "tools/patterns/shapes.h"

#include <algorithm>
#include <cmath>

namespace zarn::art {

namespace {
double Length(Vec v) { return std::sqrt(v.X * v.X + v.Y * v.Y); }
Vec Sub(Vec a, Vec b) { return {a.X - b.X, a.Y - b.Y}; }
double Dot(Vec a, Vec b) { return a.X * b.X + a.Y * b.Y; }
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Projects p onto the line through a and b and clamps the position to the segment. The ends must
// differ, or the division is 0/0. For p (5,3), a (0,0), b (4,0), h is 20/16, clamped to 1, so the
// distance is taken from b.
double SegmentDistance(Vec p, Vec a, Vec b) {
    Vec pa = Sub(p, a), ba = Sub(b, a);
    double h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
    return Length({pa.X - ba.X * h, pa.Y - ba.Y * h});
}
}  // namespace

Rgba Hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}
Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}
Rgba Lighten(Rgba c, double t) { return Mix(c, {1, 1, 1, c.A}, t); }
Rgba Darken(Rgba c, double t) { return Mix(c, {0, 0, 0, c.A}, t); }

double Circle(Vec p, Vec centre, double radius) { return Length(Sub(p, centre)) - radius; }

// `half` includes the rounding: with half 6 and round 1 the centre gives -5 - 1 = -6, and the
// edges stay 6 away.
double Box(Vec p, Vec centre, Vec half, double round) {
    Vec d{std::abs(p.X - centre.X) - half.X + round, std::abs(p.Y - centre.Y) - half.Y + round};
    Vec outside{std::max(d.X, 0.0), std::max(d.Y, 0.0)};
    return Length(outside) + std::min(std::max(d.X, d.Y), 0.0) - round;
}

// Exact distance to the outline, negative inside (even-odd rule).
double Polygon(Vec p, const std::vector<Vec>& points) {
    double distance = 1e9;
    bool inside = false;
    // j starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec a = points[i], b = points[j];
        distance = std::min(distance, SegmentDistance(p, a, b));
        // Comparing with > on both ends counts a vertex level with p for just one of two edges
        // passing through it, and rules out a horizontal edge, whose b.Y - a.Y would be zero.
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
    }
    return inside ? -distance : distance;
}

double Capsule(Vec p, Vec a, Vec b, double radius) { return SegmentDistance(p, a, b) - radius; }

// Two lobes over a point; `size` is the height from the tip to the top of the lobes.
double Heart(Vec p, Vec tip, double size) {
    const double unit = size / 1.1036;  // the shape below is 1.1036 units high
    // Folds the shape onto its right half and turns y upwards, with the tip at the origin.
    Vec q{std::abs(p.X - tip.X) / unit, (tip.Y - p.Y) / unit};
    if (q.Y + q.X > 1.0) return (Length(Sub(q, {0.25, 0.75})) - std::sqrt(2.0) / 4.0) * unit;
    double m = std::max(q.X + q.Y, 0.0) * 0.5;
    // The smaller squared distance wins: to the notch at (0,1) or to the straight side along x =
    // y.
    double d = std::min(Dot(Sub(q, {0, 1}), Sub(q, {0, 1})), Dot(Sub(q, {m, m}), Sub(q, {m, m})));
    return std::sqrt(d) * (q.X - q.Y < 0 ? -1 : 1) * unit;
}

double Star(Vec p, Vec centre, double outer, double inner) {
    // Cosines and sines of multiples of 36 degrees, from the golden ratio.
    const double s5 = std::sqrt(5.0);
    const double c36 = (1 + s5) / 4, s36 = std::sqrt(10 - 2 * s5) / 4;
    const double c72 = (s5 - 1) / 4, s72 = std::sqrt(10 + 2 * s5) / 4;
    const Vec dirs[10] = {{0, -1}, {s36, -c36}, {s72, -c72}, {s72, c72}, {s36, c36},
                          {0, 1},  {-s36, c36}, {-s72, c72}, {-s72, -c72}, {-s36, -c36}};
    std::vector<Vec> points;
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.X + dirs[i].X * r, centre.Y + dirs[i].Y * r});
    }
    return Polygon(p, points);
}

void Render(Image& image, int32_t left, int32_t top, int32_t size, int samples, const Shader& shade) {
    const double unit = 32.0 / size;
    for (int32_t py = 0; py < size; ++py) {
        for (int32_t px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    Vec p{(px + (sx + 0.5) / samples) * unit, (py + (sy + 0.5) / samples) * unit};
                    Rgba c = shade(p);
                    // Colour is weighted by alpha so that transparent samples don't tint an edge:
                    // one opaque red sample in four gives alpha 64 and still a red of 255.
                    sum = {sum.R + c.R * c.A, sum.G + c.G * c.A, sum.B + c.B * c.A, sum.A + c.A};
                }
            }
            double n = samples * samples;
            auto byte = [](double v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); };
            uint32_t a = byte(sum.A / n);
            uint32_t r = sum.A > 0 ? byte(sum.R / sum.A) : 0;
            uint32_t g = sum.A > 0 ? byte(sum.G / sum.A) : 0;
            uint32_t b = sum.A > 0 ? byte(sum.B / sum.A) : 0;
            // Packed as 0xAARRGGBB. The index isn't clipped, so the square must lie inside the
            // image.
            image.Pixels[static_cast<size_t>(top + py) * image.Width + left + px] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

uint32_t Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

}  // namespace zarn::art
