#pragma once
// GLSL sources, without the version line (GlProgram adds it). They use only what GLSL 3.30 and
// GLSL ES 3.00 share.

namespace eng::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSilhouetteVertex;
extern const char* const kSilhouetteFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kRibbonVertex;
extern const char* const kRibbonFragment;
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;
extern const char* const kFullScreenVertex;  // one triangle over the whole target, vUv 0..1 across it
extern const char* const kVignetteFragment;
extern const char* const kUpscaleFragment;

inline constexpr int kMaxPointLights = 16;
// The lit shader is built for these numbers of point lights; a frame uses the smallest that holds
// its lights and pads the rest with lights that add nothing.
inline constexpr int kPointLightCounts[] = {0, 2, 4, 6, 8, 12, 16};

}  // namespace eng::shaders
