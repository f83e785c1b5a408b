#pragma once

#include <cstdint>

// One grid cell. Its corners are vertexIndex (A), A + 1 (B), A + nu + 2 (C), A + nu + 1 (D).
struct DFace {
    std::int32_t vertexIndex;
    float depth;                 // mean rotated z of the four corners; larger is farther
    std::uint8_t diffuseShade;   // ambient plus diffuse brightness
    std::uint8_t specularShade;  // highlight brightness
};
