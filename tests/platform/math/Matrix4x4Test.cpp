// Tests for Matrix4x4: composition order, transform builders, the inverse and the camera matrices.
// Builders are checked against quaternion rotation so the two rotation paths cannot drift apart.
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/ExpectNear.h"

namespace corvalen::platform {
namespace {

using testing::ExpectNear;

constexpr float Tolerance = 1e-5f;

// Entry i sits in row i % 4 and column i / 4, so a failure at i = 13 is reported as row 1, column
// 3. A tolerance of 0 asks for equal entries.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = Tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "row " << i % 4 << " column " << i / 4;
    }
}

// No zero entries and no structure, so every term of the inverse takes part.
const Matrix4x4 General{{2, 1, -1, 0.5f, 0.3f, 3, 1, -2, 1, -0.7f, 4, 1, -1, 2, 0.25f, 5}};

// An entry's index is row + 4 * column, so (1, 3) is m[13]. Reading General at both (3, 0) and (0,
// 3) tells the two orders apart, because m[3] is 0.5 and m[12] is -1.
TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(t.m[12], 7.0f);
    EXPECT_EQ(t.m[13], 8.0f);
    EXPECT_EQ(t.m[14], 9.0f);
    EXPECT_EQ(t(1, 3), 8.0f);
    EXPECT_EQ(General(3, 0), 0.5f);
    EXPECT_EQ(General(0, 3), -1.0f);
}

TEST(Matrix4x4Test, ProductAppliesTheRightHandMatrixFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({1, 0, 0});
    const Matrix4x4 grow = Matrix4x4::Scale({2, 2, 2});
    // Here x = 1 is doubled and then moved, giving 3; in the other order it is moved to 2 and then
    // doubled, giving 4.
    ExpectNear((move * grow).MultiplyPoint({1, 0, 0}), {3, 0, 0}, Tolerance);
    ExpectNear((grow * move).MultiplyPoint({1, 0, 0}), {4, 0, 0}, Tolerance);

    const Matrix4x4 a = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, 60, 10), {1, 2, 0.5f});
    const Vector3 p{0.5f, 4, -1};
    // General's bottom row is not 0, 0, 0, 1, so this also covers the division by w, which is
    // -3.75 for this p. The affine matrix a leaves w alone, so dividing once at the end or between
    // the two steps gives the same point.
    ExpectNear((a * General).MultiplyPoint(p), a.MultiplyPoint(General.MultiplyPoint(p)), 1e-4f);
    ExpectMatrixNear(Matrix4x4::Identity() * General, General, 0.0f);
    ExpectMatrixNear(General * Matrix4x4::Identity(), General, 0.0f);
}

TEST(Matrix4x4Test, RotateMatchesQuaternionRotation) {
    // The last axis is about 2.29 long, not 1, yet its matrix must still be a pure rotation.
    const Quaternion rotations[] = {Quaternion::Euler(0, 90, 0), Quaternion::Euler(90, 0, 0),
                                    Quaternion::Euler(15, -120, 40), Quaternion::AngleAxis(200, {1, -2, 0.5f})};
    const Vector3 v{0.2f, -1.5f, 3};
    for (const Quaternion& q : rotations) {
        const Matrix4x4 r = Matrix4x4::Rotate(q);
        ExpectNear(r.MultiplyVector(v), q * v, Tolerance);
        ExpectNear(r.MultiplyPoint(v), q * v, Tolerance);
        // A rotation's transpose is its inverse; scale or shear in the matrix would show up here.
        ExpectMatrixNear(r * r.Transpose(), Matrix4x4::Identity());
    }
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
    const Vector3 position{4, -1, 2};
    const Quaternion rotation = Quaternion::Euler(20, 135, -30);
    // Three different factors, one of them negative, so that a swapped axis, a wrong order or a
    // lost mirroring changes the result.
    const Vector3 scale{2, 0.5f, -3};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Matrix4x4 product = Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    // The tolerance is 0, so a change to how TRS computes its entries must keep the same rounding
    // as the product.
    ExpectMatrixNear(trs, product, 0.0f);

    const Vector3 p{1, 2, 3};
    ExpectNear(trs.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p), Tolerance);
    // The bottom row is 0, 0, 0, 1, so w stays 1 and both ways of moving a point agree.
    ExpectNear(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p), Tolerance);
    // A direction is scaled and turned but not moved, so position plays no part.
    ExpectNear(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), Tolerance);
}

TEST(Matrix4x4Test, InverseUndoesTransformsAndGeneralMatrices) {
    const Matrix4x4 trs = Matrix4x4::TRS({10, -20, 5}, Quaternion::Euler(33, 71, -12), {2, 3, 0.25f});
    ExpectMatrixNear(trs.Inverse() * trs, Matrix4x4::Identity());
    ExpectMatrixNear(trs * trs.Inverse(), Matrix4x4::Identity());
    // The tolerance is looser because rounding errors in the inverse are multiplied by the moved
    // point's large coordinates.
    ExpectNear(trs.Inverse().MultiplyPoint(trs.MultiplyPoint({1, 2, 3})), {1, 2, 3}, 1e-4f);
    ExpectMatrixNear(General * General.Inverse(), Matrix4x4::Identity());
    ExpectMatrixNear(General.Inverse() * General, Matrix4x4::Identity());

    // A projection's w depends on depth, so an inverse that assumed an affine bottom row would
    // fail here.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.5f, 100);
    ExpectMatrixNear(projection.Inverse() * projection, Matrix4x4::Identity());
}

TEST(Matrix4x4Test, SingularMatricesInvertToZero) {
    // Row 2 becomes a copy of row 0, which makes the determinant zero although no entry is zero.
    Matrix4x4 repeatedRow = General;
    for (int column = 0; column < 4; ++column) {
        repeatedRow(2, column) = repeatedRow(0, column);
    }
    for (const Matrix4x4& singular : {Matrix4x4::Scale({1, 0, 1}), repeatedRow, Matrix4x4{}}) {
        // The answer must be the zero matrix itself, not the infinities or NaNs that dividing by a
        // zero determinant would give.
        ExpectMatrixNear(singular.Inverse(), Matrix4x4{}, 0.0f);
    }
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
    const Matrix4x4 t = General.Transpose();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(t(row, column), General(column, row));
        }
    }
    // Transposing a product reverses its factors, which ties Transpose to the multiplication
    // order.
    const Matrix4x4 other = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    ExpectMatrixNear((General * other).Transpose(), other.Transpose() * General.Transpose(), 1e-5f);
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumToTheClipCube) {
    const float fov = 60;
    const float aspect = 16.0f / 9.0f;
    const float zNear = 0.3f;
    const float zFar = 1000;
    const Matrix4x4 projection = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // The field of view is the full vertical angle in degrees. Half of 60 has a tangent of about
    // 0.577, so at depth 1 the frustum reaches 0.577 up and, times the aspect, about 1.026
    // sideways.
    const float halfHeight = std::tan(fov * 0.5f * 3.14159265f / 180.0f);

    for (float z : {zNear, zFar}) {
        SCOPED_TRACE(z);
        // The top right corner of the frustum at this depth.
        const Vector3 corner = projection.MultiplyPoint({z * halfHeight * aspect, z * halfHeight, z});
        EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
        EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
        // Depth runs from -1 at the near plane to 1 at the far plane, as OpenGL's clip space
        // expects.
        EXPECT_NEAR(corner.z, z == zNear ? -1.0f : 1.0f, 1e-4f);
    }
    // Clip w carries the view depth, so things farther ahead shrink.
    const float viewZ = 42;
    // The bottom row is multiplied out by hand with the point (5, 6, 42, 1), because MultiplyPoint
    // has already divided by w.
    EXPECT_FLOAT_EQ(projection(3, 0) * 5 + projection(3, 1) * 6 + projection(3, 2) * viewZ + projection(3, 3), viewZ);
    const float middle = projection.MultiplyPoint({0, 0, 10}).z;
    // Depth grows with distance but not evenly: 10 maps to about 0.94 and 20 to about 0.97, though
    // the far plane is at 1000.
    EXPECT_GT(middle, -1.0f);
    EXPECT_LT(middle, projection.MultiplyPoint({0, 0, 20}).z);
}

TEST(Matrix4x4Test, LookAtPutsTheEyeAtTheOriginFacingPlusZ) {
    // The view is already along +z, so only the eye's position is taken away: one unit right or up
    // of the eye in the world stays one unit right or up in the view.
    const Matrix4x4 straight = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 8}, Vector3::Up());
    ExpectNear(straight.MultiplyPoint({1, 2, 3}), Vector3::Zero(), Tolerance);
    ExpectNear(straight.MultiplyPoint({2, 2, 3}), Vector3::Right(), Tolerance);
    ExpectNear(straight.MultiplyPoint({1, 3, 3}), Vector3::Up(), Tolerance);

    // Facing -x after a left turn, the camera has world forward (+z) on its right.
    const Matrix4x4 sideways = Matrix4x4::LookAt({5, 0, 0}, Vector3::Zero(), Vector3::Up());
    ExpectNear(sideways.MultiplyPoint(Vector3::Zero()), {0, 0, 5}, Tolerance);
    ExpectNear(sideways.MultiplyVector(Vector3::Forward()), Vector3::Right(), Tolerance);

    const Vector3 eye{3, 4, -5};
    const Vector3 target{-1, 0.5f, 2};
    const Matrix4x4 view = Matrix4x4::LookAt(eye, target, Vector3::Up());
    // The target lies straight ahead, so its whole distance from the eye, about 8.79, ends up in
    // z.
    ExpectNear(view.MultiplyPoint(target), {0, 0, Vector3::Distance(eye, target)}, 1e-4f);
    // World up has no sideways part in the view, so the camera does not roll, and its positive y
    // shows the picture is not upside down.
    EXPECT_NEAR(view.MultiplyVector(Vector3::Up()).x, 0.0f, Tolerance);
    EXPECT_GT(view.MultiplyVector(Vector3::Up()).y, 0.0f);
    // The TRS places a camera in the world and the view matrix goes from world to camera, so they
    // cancel. The scale must be one for this to hold.
    ExpectMatrixNear(view * Matrix4x4::TRS(eye, Quaternion::LookRotation(target - eye), Vector3::One()),
                     Matrix4x4::Identity());
}

}  // namespace
}  // namespace corvalen::platform
