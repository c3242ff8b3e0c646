/*
 * Holds the GLSL for each drawing pass; a vertex and a fragment source pair up through matching
 * out and in names. The lit, silhouette and depth vertex shaders read the position at location 0
 * and the model matrix columns at 3 to 6, so one instanced layout can feed all three, and a
 * location changed in one must change in the others. In the lit shader the emissive rgb is added
 * as it comes, so any strength must already be multiplied in, while its alpha is a flag: above 0.5
 * the mesh receives sun shadows.
 */
#include "engine/render/shaders.h"

namespace eng::shaders {

// Meshes, instanced: a model matrix, a colour and an emissive colour per instance.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec4 aEmissive;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec4 vEmissive;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // The cofactor matrix keeps normals right under non-uniform scale.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vWorld = world.xyz;
    vNormal = cofactor * aNormal;
    vUv = aUv;
    vColour = aColour;
    vEmissive = aEmissive;
    gl_Position = uViewProjection * world;
}
)";

// Stylised light, built for a number of point lights (POINT_LIGHTS) and with TEXTURED defined for
// meshes with a texture: a soft wrap-around sun that blends from the ambient colour to the sun's, so a
// fully lit surface shows its own colour; soft shadows; hemisphere ambient; a faint rim; fog.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec4 vEmissive;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform float uHasSun;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform float uShadows;
uniform float uShadowStrength;
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;    // along the normal, in world units, against self-shadowing
uniform float uShadowTexel;     // one texel of the map in its uv
uniform sampler2DShadow uShadowMap;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
#if POINT_LIGHTS > 0
uniform vec4 uPointPositionRange[POINT_LIGHTS];  // w: 1 / range^2
uniform vec4 uPointColour[POINT_LIGHTS];
#endif
uniform float uRim;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
layout(location = 0) out vec4 oColour;

float shadowAt(vec3 world, vec3 n) {
    vec4 s = uShadowMatrix * vec4(world + n * uShadowOffset, 1.0);
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four comparison taps, each filtered 2x2 by the sampler: one tap alone shows the map's
    // texels as steps along shadow edges on a 2400-wide screen.
    float t = uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * t, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * t, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * t, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * t, p.z));
    lit *= 0.25;
    // Fade out toward the edge of the shadowed area instead of ending in a line.
    vec2 edge = abs(p.xy * 2.0 - 1.0);
    float fade = smoothstep(0.8, 1.0, max(edge.x, edge.y));
    return mix(lit, 1.0, fade);
}

float wrapDiffuse(vec3 n, vec3 l) {
    float d = clamp((dot(n, l) + 0.35) / 1.35, 0.0, 1.0);
    return d * d * (3.0 - 2.0 * d);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = uEye - vWorld;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-4);
#ifdef TEXTURED
    vec4 base = vColour * texture(uTexture, vUv);
#else
    vec4 base = vColour;  // most meshes are untextured: no sampling for them
#endif
    vec3 ambient = mix(uGroundColour, uSkyColour, n.y * 0.5 + 0.5);
    vec3 light = ambient;
    float lit = 0.0;
    if (uHasSun > 0.5) {
        lit = wrapDiffuse(n, -uSunDirection);
        if (uShadows > 0.5 && vEmissive.a > 0.5 && lit > 0.0) lit *= mix(1.0, shadowAt(vWorld, n), uShadowStrength);
        light = mix(ambient, max(uSunColour, ambient), lit);
    }
#if POINT_LIGHTS > 0
    // A loop of constant length unrolls into straight code; a loop to a uniform count costs the
    // software rasteriser several times as much per light.
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 d = uPointPositionRange[i].xyz - vWorld;
        float dd = dot(d, d);
        float falloff = clamp(1.0 - dd * uPointPositionRange[i].w, 0.0, 1.0);
        light += uPointColour[i].rgb * (falloff * falloff) * wrapDiffuse(n, d * inversesqrt(max(dd, 1e-8)));
    }
#endif
    float edgeOn = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = edgeOn * edgeOn * edgeOn * uRim * (0.4 + 0.6 * lit);
    vec3 colour = base.rgb * light + rim * uSkyColour + vEmissive.rgb;
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        colour = mix(colour, uFogColour, f * f);
    }
    oColour = vec4(colour, base.a);
}
)";

// Hidden parts of marked characters in one flat tint. The geometry is pulled toward the eye by
// uMargin, so a depth test of "farther than what is drawn" passes only behind a real occluder and
// not behind the character's own arm.
const char* const kSilhouetteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uMargin;
out vec4 vColour;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec3 toEye = uEye - world.xyz;
    float distance = length(toEye);
    world.xyz += toEye / max(distance, 1e-4) * min(uMargin, distance * 0.5);
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

// The tint goes out untouched by light, texture or fog, so the hidden parts read as one flat
// shape. Alpha is passed through unchanged, so how strongly the tint covers what is in front
// depends on blending.
const char* const kSilhouetteFragment = R"(
in vec4 vColour;
layout(location = 0) out vec4 oColour;
void main() { oColour = vColour; }
)";

// Places instanced meshes exactly as the lit shader does, but reads only the position and the
// matrix. When this fills the shadow map, uViewProjection has to be the matrix the lit shader gets
// as uShadowMatrix; otherwise the lookup there lands on the wrong texels and shadows shift away
// from their casters.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Empty because depth is written from gl_Position without any help, and there is no colour to
// output. Nothing is discarded either, so a mesh fills its whole outline here, whatever the alpha
// of its colour or texture.
const char* const kDepthFragment = R"(
void main() {}
)";

// Camera-facing quads (particles, billboards): a unit corner per vertex, the quad per instance.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec3 aAxisX;
layout(location = 3) in vec3 aAxisY;
layout(location = 4) in vec4 aColour;
layout(location = 5) in float aShape;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColour;
out float vShape;
void main() {
    vCorner = aCorner;
    vColour = aColour;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aCentre + aAxisX * aCorner.x + aAxisY * aCorner.y, 1.0);
}
)";

// Corners run from -1 to 1, so r is 0 at the centre and 1 where the inscribed circle touches the
// sides. The vShape thresholds sit halfway between the values of SpriteShape in declared order
// (Square 0 to Ring 3), so reordering that enum changes the outlines. A soft sprite at r = 0.5 has
// s = 0.75 and alpha 0.5625; a ring keeps r from 0.72 to 1. Dividing by fwidth makes hard edges
// about one pixel wide at any size. The texture is multiplied in even when uTextured is 0, so a
// white one must be bound for the plain colour to show.
const char* const kSpriteFragment = R"(
in vec2 vCorner;
in vec4 vColour;
in float vShape;
uniform sampler2D uTexture;
uniform float uTextured;
layout(location = 0) out vec4 oColour;
void main() {
    vec2 uv = vec2(vCorner.x * 0.5 + 0.5, 0.5 - vCorner.y * 0.5);
    float r = length(vCorner);
    float aa = max(fwidth(r), 1e-4);
    float a = 1.0;
    if (uTextured < 0.5) {
        if (vShape > 2.5) a = clamp((1.0 - r) / aa, 0.0, 1.0) * clamp((r - 0.72) / aa, 0.0, 1.0);   // ring
        else if (vShape > 1.5) { float s = clamp(1.0 - r * r, 0.0, 1.0); a = s * s; }               // soft
        else if (vShape > 0.5) a = clamp((1.0 - r) / aa, 0.0, 1.0);                                  // circle
    }
    vec4 c = vColour * texture(uTexture, uv);
    c.a *= a;
    if (c.a <= 0.002) discard;
    oColour = c;
}
)";

// There is no model matrix: the strip's points must already be in world space. Colour comes per
// vertex and is interpolated, so a strip can change tint or fade out along its length. The v
// coordinate must run from 0 on one side to 1 on the other, since the fragment shader fades by it.
const char* const kRibbonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The value across is 1 on the centre line and 0 at both sides. Alpha is full once it reaches
// 0.45, which is v from 0.225 to 0.775, so the middle 55% of the width is solid. At v = 0.1 across
// is 0.2 and alpha is scaled by about 0.42.
const char* const kRibbonFragment = R"(
in vec2 vUv;
in vec4 vColour;
layout(location = 0) out vec4 oColour;
void main() {
    // Soft edges across the strip.
    float across = 1.0 - abs(vUv.y * 2.0 - 1.0);
    oColour = vec4(vColour.rgb, vColour.a * smoothstep(0.0, 0.45, across));
}
)";

// 2D draw lists: positions in list units, placed by uMatrix; clipping in list units too.
const char* const kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uMatrix;
out vec2 vPosition;
out vec2 vUv;
out vec4 vColour;
void main() {
    vPosition = aPosition;
    vUv = aUv;
    vColour = aColour;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

// uClip holds the corner in xy and the size in zw. A width of 0 or less turns clipping off instead
// of hiding everything. The far edges are excluded: a clip of (10, 10, 100, 20) keeps x from 10 up
// to but not including 110, so two clips side by side never both draw the same point. Testing the
// untransformed position keeps the clip right under any uMatrix, including a rotated one, which a
// scissor rectangle could not do.
const char* const kCanvasFragment = R"(
in vec2 vPosition;
in vec2 vUv;
in vec4 vColour;
uniform vec4 uClip;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColour;
void main() {
    if (uClip.z > 0.0 && (vPosition.x < uClip.x || vPosition.y < uClip.y ||
                          vPosition.x >= uClip.x + uClip.z || vPosition.y >= uClip.y + uClip.w)) discard;
    oColour = vColour * texture(uTexture, vUv);
}
)";

// Needs no vertex buffer, just a draw of three vertices. Indices 0, 1 and 2 give p = (0, 0), (2,
// 0) and (0, 2), which land at (-1, -1), (3, -1) and (-1, 3) in clip space. The parts beyond 1 are
// clipped away, and what is left covers the target without the diagonal seam two triangles would
// have.
const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Outputs a dark tint whose alpha grows toward the corners, so it relies on alpha blending over
// the finished scene. With uAspect at (1, 1), d is 1 at the middle of a side and about 1.41 in a
// corner. At a strength of 0.22 that gives an alpha of 0.11 and nearly 0.22, while everything with
// d under 0.55 stays untouched.
const char* const kVignetteFragment = R"(
in vec2 vUv;
uniform float uStrength;
uniform vec2 uAspect;
layout(location = 0) out vec4 oColour;
void main() {
    float d = length((vUv - 0.5) * uAspect) * 2.0;
    oColour = vec4(0.02, 0.03, 0.06, uStrength * smoothstep(0.55, 1.45, d));
}
)";

// The 3D scene drawn at a lower resolution, stretched over the framebuffer.
const char* const kUpscaleFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColour;
void main() {
    oColour = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

}  // namespace eng::shaders
