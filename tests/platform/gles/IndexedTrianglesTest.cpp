// Welding a triangle list: shared corners become one vertex, and the indices give back the very list.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gles/IndexedTriangles.h"
#include "platform/gles/MeshGeometry.h"

namespace corvalen::platform {
namespace {

std::vector<MeshVertex> Expanded(const IndexedTriangles<MeshVertex>& indexed) {
    std::vector<MeshVertex> out;
    for (const std::uint32_t index : indexed.Indices()) {
        out.push_back(indexed.Vertices().at(index));
    }
    return out;
}

bool Same(const MeshVertex& a, const MeshVertex& b) { return a.position == b.position && a.normal == b.normal; }

TEST(IndexedTrianglesTest, AGridSharesItsCornersAndGivesBackTheSameTriangles) {
    // The ground's 8 x 8 squares: 384 corners of 81 points.
    const auto list = MeshGeometry::Build(MeshShape::Plane);
    const auto indexed = IndexedTriangles<MeshVertex>::From(list);
    EXPECT_EQ(indexed.Vertices().size(), 81u);
    const auto back = Expanded(indexed);
    ASSERT_EQ(back.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(Same(back[i], list[i])) << i;
    }
}

TEST(IndexedTrianglesTest, CornersAtOnePointWithOtherNormalsStayApart) {
    // A box's corner is shared by three faces, each with its own normal, so none of its 36 corners merge across
    // faces: 6 faces of 4.
    const auto indexed = IndexedTriangles<MeshVertex>::From(MeshGeometry::Build(MeshShape::Box));
    EXPECT_EQ(indexed.Vertices().size(), 24u);
    EXPECT_EQ(indexed.Indices().size(), 36u);
}

}  // namespace
}  // namespace corvalen::platform
