// Numeric workers of the math builtins and the compiled game's direct calls: random draws,
// rounding, the single-precision trigonometry with its snapping, and the geometry helpers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The float pi every degree conversion of the runner uses.
inline constexpr double kMathFloatPi = 3.1415927410125732;
// Single-precision results below this magnitude become 0.
inline constexpr double kMathSnapLimit = 9.999999747378752e-06;
// lengthdir_x / lengthdir_y drop fractional parts below this magnitude.
inline constexpr double kMathLengthDirSnap = 9.999999747378752e-05;

// Random draws, in the order and with the mappings the builtins use.
double Math_Random(double x);
double Math_RandomRange(double a, double b);
// irandom of a real argument, and the compiled game's direct form of an integer argument.
double Math_IRandomOfReal(double n);
double Math_IRandom(int64_t n);
double Math_IRandomRange(double a, double b);

// Double-precision helpers.
double Math_Abs(double x);
double Math_Sign(double x);
double Math_Frac(double x);
double Math_DegToRad(double x);
double Math_RadToDeg(double x);
// Nearest 32-bit integer, ties to even; outside the range (and NaN) -2147483648.
int32_t Math_Round(double x);
// Cosine of radians in double precision, tiny results returned as 0.
double Math_CosSnapped(double radians);
// nullopt for a negative argument or a NaN.
std::optional<double> Math_Sqrt(double x);
// Selection median: the upper middle for an even count; 0 for none.
double Math_Median(std::span<const double> values);

// Single precision: the argument and the result are rounded to floats.
double Math_AbsSingle(double x);
// A float result with tiny magnitudes snapped to 0.
double Math_SnapSingle(double x);

enum class ETrig { Sin, Cos, Tan, ArcTan };
enum class EArcTrig { ArcSin, ArcCos };
// sin, cos, tan, arctan (radians) and their degree forms.
double Math_Trig(ETrig function, double x, bool degrees);
// arcsin, arccos and their degree forms; nullopt when the float argument is outside [-1, 1].
std::optional<double> Math_ArcTrig(EArcTrig function, double x, bool degrees);
double Math_ArcTan2(double y, double x, bool degrees);

// Geometry, single precision.
double Math_PointDistance(double x1, double y1, double x2, double y2);
double Math_PointDistance3D(double x1, double y1, double z1, double x2, double y2, double z2);
double Math_DotProductNormalised(double x1, double y1, double x2, double y2);
double Math_DotProductNormalised3D(double x1, double y1, double z1, double x2, double y2,
                                   double z2);
// Degrees counter-clockwise on a screen whose y axis points down.
double Math_PointDirection(double x1, double y1, double x2, double y2);
double Math_LengthDirX(double length, double direction);
double Math_LengthDirY(double length, double direction);
// A value in [-180, 180).
double Math_AngleDifference(double a, double b);
