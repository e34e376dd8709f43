// A triangle list with its repeated corners shared: each distinct vertex once, and three indices a triangle. A
// renderer shades a vertex once however many triangles meet there, where a plain list shades every corner again
// (six times for the inside of a grid), and on a software renderer that is a serial share of every frame.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace corvalen::platform {

template <class Vertex>
class IndexedTriangles {
    static_assert(std::is_trivially_copyable_v<Vertex>, "vertices are told apart by their bytes");

public:
    // Vertices with the same bytes become one; the triangles keep their order and their corners' order.
    static IndexedTriangles From(const std::vector<Vertex>& list) {
        IndexedTriangles out;
        out.indices_.reserve(list.size());
        std::unordered_map<std::string_view, std::uint32_t> seen;
        seen.reserve(list.size());
        for (const Vertex& vertex : list) {
            const std::string_view bytes(reinterpret_cast<const char*>(&vertex), sizeof(Vertex));
            const auto [found, added] = seen.try_emplace(bytes, static_cast<std::uint32_t>(out.vertices_.size()));
            if (added) {
                out.vertices_.push_back(vertex);
            }
            out.indices_.push_back(found->second);
        }
        return out;
    }

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace corvalen::platform
