// Rounding, snapped single precision, median and geometry of the math workers.
#include "engine/code/math_numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
TEST(MathNumeric, RoundingAndSign) {
    EXPECT_EQ(Math_Round(0.5), 0);
    EXPECT_EQ(Math_Round(1.5), 2);
    EXPECT_EQ(Math_Round(2.5), 2);
    EXPECT_EQ(Math_Round(3.5), 4);
    EXPECT_EQ(Math_Round(-2.5), -2);
    // Values beyond 32 bits and NaN share one result, INT32_MIN, so even a large positive input
    // comes out negative.
    EXPECT_EQ(Math_Round(3e9), INT32_MIN);
    EXPECT_EQ(Math_Round(-3e9), INT32_MIN);
    EXPECT_EQ(Math_Round(NAN), INT32_MIN);
    EXPECT_EQ(Math_Sign(-0.1), -1);
    EXPECT_EQ(Math_Sign(0), 0);
    EXPECT_EQ(Math_Sign(NAN), -1);
    EXPECT_EQ(Math_Frac(-2.75), -0.75);
}

TEST(MathNumeric, SinglePrecisionAndSnapping) {
    EXPECT_EQ(Math_Trig(ETrig::Sin, M_PI, false), 0.0);
    EXPECT_EQ(Math_Trig(ETrig::Cos, 90, true), 0.0);
    EXPECT_EQ(Math_Trig(ETrig::Sin, 90, true), 1.0);
    // The expected number is the float nearest 0.1 widened back to double, which Math_Abs, two
    // lines on, does not go through.
    EXPECT_EQ(Math_AbsSingle(0.1), 0.10000000149011612);
    EXPECT_EQ(Math_AbsSingle(-2.0), 2.0);
    EXPECT_EQ(Math_Abs(0.1), 0.1);
    EXPECT_EQ(Math_Trig(ETrig::ArcTan, 1, true), 45.0);
    EXPECT_EQ(Math_ArcTan2(1, 0, true), 90.0);
    EXPECT_EQ(Math_CosSnapped(Math_DegToRad(90)), 0.0);
    EXPECT_TRUE(std::isnan(Math_Trig(ETrig::Sin, 1e300, false))) << "beyond the float range: inf";
}

TEST(MathNumeric, DomainErrorsGiveNoResult) {
    // The result is an optional, empty outside -1 to 1 and for NaN, so it may be dereferenced only
    // for arguments in the domain.
    EXPECT_FALSE(Math_ArcTrig(EArcTrig::ArcSin, 2, false).has_value());
    EXPECT_FALSE(Math_ArcTrig(EArcTrig::ArcCos, -1.5, true).has_value());
    EXPECT_FALSE(Math_ArcTrig(EArcTrig::ArcSin, NAN, false).has_value());
    EXPECT_EQ(*Math_ArcTrig(EArcTrig::ArcSin, 1, true), 90.0);
    EXPECT_EQ(*Math_ArcTrig(EArcTrig::ArcCos, 1, false), 0.0);
    EXPECT_FALSE(Math_Sqrt(-1).has_value());
    EXPECT_FALSE(Math_Sqrt(NAN).has_value());
    EXPECT_EQ(*Math_Sqrt(9), 3.0);
}

TEST(MathNumeric, MedianBySelection) {
    const std::vector<double> four = {4, 2, 3, 1}, one = {5}, big = {3e9, 1, 2};
    // An even count gives the upper of the two middle values: 1, 2, 3, 4 gives 3, not 2.5.
    EXPECT_EQ(Math_Median(four), 3);
    EXPECT_EQ(Math_Median(one), 5);
    EXPECT_EQ(Math_Median({}), 0);
    // Taken values are replaced by 2147483647, which then undercuts larger arguments.
    const std::vector<double> above = {3e9, 4e9, 1};
    // The first pass takes 1 and overwrites it with 2147483647; the second pass then finds that
    // filler smaller than 3e9 and returns it.
    EXPECT_EQ(Math_Median(above), 2147483647.0);
    EXPECT_EQ(Math_Median(big), 2);
}

TEST(MathNumeric, Geometry) {
    struct Direction {
        double x2, y2, expected;
    };
    // Angles run counter-clockwise with y pointing down, so (0, -1) is 90 and (0, 1) is 270. A
    // zero vector gives 0.
    const Direction directions[] = {{0, 0, 0},   {0, 1, 270}, {-1, 0, 180}, {1, 1, 315},
                                    {0, -1, 90}, {1, 0, 0},   {1, -1, 45}};
    for (const Direction& d : directions) {
        EXPECT_EQ(Math_PointDirection(0, 0, d.x2, d.y2), d.expected) << d.x2 << "," << d.y2;
    }
    EXPECT_EQ(Math_PointDistance(0, 0, 3, 4), 5.0);
    EXPECT_EQ(Math_PointDistance3D(1, 1, 1, 3, 4, 7), 7.0);
    EXPECT_EQ(Math_DotProductNormalised(2, 0, 0, 5), 0.0);
    EXPECT_EQ(Math_DotProductNormalised(2, 0, 7, 0), 1.0);
    EXPECT_TRUE(std::isnan(Math_DotProductNormalised(0, 0, 1, 0)));
    EXPECT_EQ(Math_LengthDirX(1, 90), 0.0);
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(Math_LengthDirX(1, 90)));
    EXPECT_EQ(Math_LengthDirY(1, 90), -1.0);
    EXPECT_EQ(Math_LengthDirX(2.99995, 0), static_cast<double>(2.99995f)) << "not snapped";
    EXPECT_EQ(Math_LengthDirX(10, 180), -10.0);
}

TEST(MathNumeric, AngleDifference) {
    EXPECT_EQ(Math_AngleDifference(10, 350), 20);
    EXPECT_EQ(Math_AngleDifference(350, 10), -20);
    // The result lies from -180 up to but excluding 180: 10 - 350 = -340 wraps to 20, and a half
    // turn comes out as -180.
    EXPECT_EQ(Math_AngleDifference(0, 180), -180);
    EXPECT_EQ(Math_AngleDifference(720, 0), 0);
}

}  // namespace
