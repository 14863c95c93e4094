#include <gtest/gtest.h>

#include <cmath>

#include "numerics/MyFunct.h"

namespace {

TEST(JacobianMatrix, AtTheStartOfAUnitStep) {
  TMatrix2 J{};
  JacobianMatrix(J, 1, 1, 0.5, 0.25);
  EXPECT_EQ(J, (TMatrix2{{{1, -1}, {0.5, 2}}}));
}

TEST(Residuals, VanishAtTheExactStepSolutionOfATrivialCase) {
  // With h = 0 the step equations say Y = Yold and Z = Zold.
  EXPECT_EQ(ResidualY(0, 2, 0.6, 0.2, 0.6), 0);
  EXPECT_EQ(ResidualZ(0, 2, 0.6, 0.2, 0.2), 0);
  // One unit step from (0.5, 0.25) evaluated at the start: F1 = -h Z / t.
  EXPECT_EQ(ResidualY(1, 2, 0.5, 0.25, 0.5), -0.125);
  EXPECT_EQ(ResidualZ(1, 2, 0.5, 0.25, 0.25), 0);  // 2Z + Y - 1 = 0
}

TEST(MatVecProduct, RoundsAfterEveryAddition) {
  // (1 + 2^-30)^2 = 1 + 2^-29 + 2^-60 fits an extended sum but not a double,
  // so rounding after each addition leaves exactly 2^-29 after adding -1.
  const double a = 1 + std::ldexp(1.0, -30);
  TVector2 r{};
  MatVecProduct(2, TMatrix2{{{a, -1}, {2, 3}}}, TVector2{a, 1}, r);
  EXPECT_EQ(r[0], std::ldexp(1.0, -29));
  EXPECT_EQ(r[1], 2 * a + 3);
}

TEST(MatVecProduct, NoDimensionLeavesTheResultUntouched) {
  TVector2 r{7, 8};
  MatVecProduct(0, TMatrix2{{{1, 1}, {1, 1}}}, TVector2{1, 1}, r);
  EXPECT_EQ(r, (TVector2{7, 8}));
  TVector2 s{7, 8};
  MatVecProduct(1, TMatrix2{{{2, 1}, {1, 1}}}, TVector2{3, 1}, s);
  EXPECT_EQ(s, (TVector2{6, 8}));
  EXPECT_THROW(MatVecProduct(3, TMatrix2{}, TVector2{}, s), std::out_of_range);
}

TEST(GaussSolve, RoundsTheHalfwayProductToEven) {
  TMatrix2 M{{{1, -1}, {0.5, 2}}};
  TVector2 b{1, 2};
  TVector2 x{};
  GaussSolve(2, M, x, b);
  EXPECT_EQ(x[0], 1.6);
  // 1.5 * 0.4 lies halfway between two doubles and goes to the even one.
  EXPECT_EQ(x[1], std::nextafter(0.6, 1.0));
  EXPECT_EQ(M, (TMatrix2{{{1, -1}, {0, 1}}}));
}

TEST(GaussSolve, OneByOne) {
  TMatrix2 M{{{4, 9}, {9, 9}}};
  TVector2 b{2, 9};
  TVector2 x{5, 5};
  GaussSolve(1, M, x, b);
  EXPECT_EQ(x, (TVector2{0.5, 5}));
}

TEST(NewtonUpdate, ConvergesOnOneUnitStep) {
  // One implicit step with h = 1 from (0.5, 0.25) to t = 2.
  const double expected[][2] = {{0.6153846, 0.2307692},
                                {0.6143617, 0.2287234},
                                {0.6143568, 0.2287136},
                                {0.61435678, 0.22871355},
                                {0.61435678, 0.22871355}};
  TVector2 X{0.5, 0.25};
  for (const auto& e : expected) {
    NewtonUpdate(X, 0.5, 0.25, 2, 1);
    EXPECT_NEAR(X[0], e[0], 5e-8);
    EXPECT_NEAR(X[1], e[1], 5e-8);
  }
  // The converged iterate solves the step equations.
  EXPECT_NEAR(ResidualY(1, 2, X[0], X[1], 0.5), 0, 1e-15);
  EXPECT_NEAR(ResidualZ(1, 2, X[0], X[1], 0.25), 0, 1e-15);
}

}  // namespace
