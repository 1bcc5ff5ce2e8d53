#pragma once
// Shapes as signed distances (negative inside, in pixels of a 32-pixel tile) and a
// renderer that samples a shader many times per pixel for smooth edges. Only +, -, *,
// / and sqrt are used, so the output is the same on every machine.
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/patterns/image_files.h"

namespace zarn::art {

struct Vec {
    double X = 0;
    double Y = 0;
};

struct Rgba {
    double R = 0, G = 0, B = 0, A = 1;  // 0..1
};

Rgba Hex(uint32_t rgb, double alpha = 1);
Rgba Mix(Rgba a, Rgba b, double t);  // t = 0: a, t = 1: b
Rgba Lighten(Rgba c, double t);
Rgba Darken(Rgba c, double t);

double Circle(Vec p, Vec centre, double radius);
double Box(Vec p, Vec centre, Vec half, double round = 0);
double Polygon(Vec p, const std::vector<Vec>& points);
double Capsule(Vec p, Vec a, Vec b, double radius);
double Heart(Vec p, Vec tip, double size);
double Star(Vec p, Vec centre, double outer, double inner);

using Shader = std::function<Rgba(Vec)>;

// Renders `shade` over the image's pixels from (left, top), `size` pixels square, with
// the shader's 32 units spread over `size` pixels; samples × samples per pixel.
void Render(Image& image, int32_t left, int32_t top, int32_t size, int samples, const Shader& shade);

// A small integer hash, for per-brick variation that never changes.
uint32_t Hash(uint32_t a, uint32_t b);

}  // namespace zarn::art
