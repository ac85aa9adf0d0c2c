#include "renderer/BuiltinShaders.h"

#include <string>

namespace sg::BuiltinShaders {

namespace {

// Sprites: position through MVP, colour and texture coordinate passed on.
const char* V1 = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = SG_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// As V1 with the projection alone.
const char* V2 = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = SG_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* V3 = R"(
attribute vec4 a_position;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = SG_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* V4 = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = SG_MVPMatrix * a_position;
    gl_PointSize = a_texCoord.x;
    v_fragmentColor = a_color;
}
)";

const char* V5 = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = SG_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* V6 = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = SG_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

const char* V7 = R"(
#ifdef GL_ES
attribute mediump vec4 a_position;
attribute mediump vec2 a_texcoord;
attribute mediump vec4 a_color;
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texcoord;
    gl_Position = SG_MVPMatrix * a_position;
}
)";

const char* V8 = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 TextureCoordOut;
void main()
{
    gl_Position = SG_MVPMatrix * a_position;
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
}
)";

const std::string SG_SKINNING_HEADER = R"(
const int SKINNING_JOINT_COUNT = 60;
attribute vec3 a_position;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
attribute vec2 a_texCoord;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];
varying vec2 TextureCoordOut;
vec4 row1;
vec4 row2;
vec4 row3;
void blendRows()
{
    float weight = a_blendWeight[0];
    int index = int(a_blendIndex[0]) * 3;
    row1 = u_matrixPalette[index] * weight;
    row2 = u_matrixPalette[index + 1] * weight;
    row3 = u_matrixPalette[index + 2] * weight;
    weight = a_blendWeight[1];
    if (weight > 0.0) {
        index = int(a_blendIndex[1]) * 3;
        row1 += u_matrixPalette[index] * weight;
        row2 += u_matrixPalette[index + 1] * weight;
        row3 += u_matrixPalette[index + 2] * weight;
        weight = a_blendWeight[2];
        if (weight > 0.0) {
            index = int(a_blendIndex[2]) * 3;
            row1 += u_matrixPalette[index] * weight;
            row2 += u_matrixPalette[index + 1] * weight;
            row3 += u_matrixPalette[index + 2] * weight;
            weight = a_blendWeight[3];
            if (weight > 0.0) {
                index = int(a_blendIndex[3]) * 3;
                row1 += u_matrixPalette[index] * weight;
                row2 += u_matrixPalette[index + 1] * weight;
                row3 += u_matrixPalette[index + 2] * weight;
            }
        }
    }
}
vec4 skinnedPosition()
{
    vec4 p = vec4(a_position, 1.0);
    return vec4(dot(p, row1), dot(p, row2), dot(p, row3), 1.0);
}
)";

const std::string V9 = SG_SKINNING_HEADER + R"(
void main()
{
    blendRows();
    gl_Position = SG_MVPMatrix * skinnedPosition();
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
}
)";

const std::string SG_LIGHT_VARYINGS = R"(
#if (MAX_POINT_LIGHT_NUM > 0)
uniform vec3 u_PointLightSourcePosition[MAX_POINT_LIGHT_NUM];
varying vec3 v_vertexToPointLightDirection[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
uniform vec3 u_SpotLightSourcePosition[MAX_SPOT_LIGHT_NUM];
varying vec3 v_vertexToSpotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
#if ((MAX_DIRECTIONAL_LIGHT_NUM > 0) || (MAX_POINT_LIGHT_NUM > 0) || (MAX_SPOT_LIGHT_NUM > 0))
#define SG_ANY_LIGHT 1
#endif
)";

const std::string SG_LIGHT_DIRECTIONS = R"(
#if (MAX_POINT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_POINT_LIGHT_NUM; ++i)
        v_vertexToPointLightDirection[i] = u_PointLightSourcePosition[i] - ePosition.xyz;
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_SPOT_LIGHT_NUM; ++i)
        v_vertexToSpotLightDirection[i] = u_SpotLightSourcePosition[i] - ePosition.xyz;
#endif
)";

const std::string V10 = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec3 a_normal;
varying vec2 TextureCoordOut;
)" + SG_LIGHT_VARYINGS + R"(
#ifdef SG_ANY_LIGHT
varying vec3 v_normal;
#endif
void main()
{
    vec4 ePosition = SG_MVMatrix * a_position;
)" + SG_LIGHT_DIRECTIONS + R"(
#ifdef SG_ANY_LIGHT
    v_normal = SG_NormalMatrix * a_normal;
#endif
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
    gl_Position = SG_PMatrix * ePosition;
}
)";

const std::string V11 = SG_SKINNING_HEADER + R"(
attribute vec3 a_normal;
varying vec3 v_normal;
)" + SG_LIGHT_VARYINGS + R"(
void main()
{
    blendRows();
    vec4 ePosition = SG_MVMatrix * skinnedPosition();
)" + SG_LIGHT_DIRECTIONS + R"(
#ifdef SG_ANY_LIGHT
    vec4 n = vec4(a_normal, 0.0);
    v_normal = SG_NormalMatrix * vec3(dot(n, row1), dot(n, row2), dot(n, row3));
#endif
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
    gl_Position = SG_PMatrix * ePosition;
}
)";

const char* V12 = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying vec2 TextureCoordOut;
varying vec4 ColorOut;
void main()
{
    ColorOut = a_color;
    TextureCoordOut = a_texCoord;
    TextureCoordOut.y = 1.0 - TextureCoordOut.y;
    gl_Position = SG_PMatrix * a_position;
}
)";

const std::string SG_LOWP = R"(
#ifdef GL_ES
precision lowp float;
#endif
)";

const std::string SG_COLOR_VARYINGS = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
)";

const std::string F1 = SG_LOWP + R"(
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

const std::string F2 = SG_LOWP + SG_COLOR_VARYINGS + R"(
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(SG_Texture0, v_texCoord);
}
)";

const std::string F3 = SG_LOWP + SG_COLOR_VARYINGS + R"(
uniform float SG_alpha_value;
void main()
{
    vec4 texColor = texture2D(SG_Texture0, v_texCoord);
    if (texColor.a <= SG_alpha_value)
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

const std::string F4 = SG_LOWP + R"(
varying vec2 v_texCoord;
uniform float alpha;
void main()
{
    vec4 c = texture2D(SG_Texture0, v_texCoord);
    gl_FragColor = vec4(c.rgb, c.a * alpha);
}
)";

const std::string F5 = SG_LOWP + R"(
uniform vec4 u_color;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(SG_Texture0, v_texCoord) * u_color;
}
)";

const std::string F6 = SG_LOWP + SG_COLOR_VARYINGS + R"(
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(SG_Texture0, v_texCoord).a);
}
)";

const char* F7 = R"(
#ifdef GL_ES
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main()
{
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

const std::string F8 = SG_LOWP + SG_COLOR_VARYINGS + R"(
uniform vec4 u_textColor;
void main()
{
    float dist = texture2D(SG_Texture0, v_texCoord).a;
    float width = 0.04;
    float alpha = smoothstep(0.5 - width, 0.5 + width, dist) * u_textColor.a;
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, alpha);
}
)";

const std::string F9 = SG_LOWP + SG_COLOR_VARYINGS + R"(
uniform vec4 u_effectColor;
uniform vec4 u_textColor;
void main()
{
    float dist = texture2D(SG_Texture0, v_texCoord).a;
    float alpha = smoothstep(0.46, 0.54, dist);
    float mu = smoothstep(0.5, 1.0, sqrt(dist));
    vec4 color = u_effectColor * (1.0 - alpha) + u_textColor * alpha;
    gl_FragColor = v_fragmentColor * vec4(color.rgb, max(alpha, mu) * color.a);
}
)";

const std::string F10 = SG_LOWP + SG_COLOR_VARYINGS + R"(
uniform vec4 u_textColor;
void main()
{
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, u_textColor.a * texture2D(SG_Texture0, v_texCoord).a);
}
)";

const std::string F11 = SG_LOWP + SG_COLOR_VARYINGS + R"(
uniform vec4 u_effectColor;
uniform vec4 u_textColor;
void main()
{
    vec4 texSample = texture2D(SG_Texture0, v_texCoord);
    float fontAlpha = texSample.a;
    float outlineAlpha = texSample.r;
    if (outlineAlpha > 0.0) {
        vec4 color = u_textColor * fontAlpha + u_effectColor * (1.0 - fontAlpha);
        gl_FragColor = v_fragmentColor * vec4(color.rgb, max(fontAlpha, outlineAlpha) * color.a);
    } else {
        discard;
    }
}
)";

const char* F12 = R"(
varying vec4 DestinationColor;
uniform vec4 u_color;
uniform float alpha;
void main()
{
    gl_FragColor = vec4(u_color.rgb, u_color.a * alpha);
}
)";

const char* F13 = R"(
varying vec2 TextureCoordOut;
uniform vec4 u_color;
uniform float alpha;
void main()
{
    vec4 c = texture2D(SG_Texture0, TextureCoordOut) * u_color;
    gl_FragColor = vec4(c.rgb, c.a * alpha);
}
)";

const std::string SG_LIGHTING = R"(
#if (MAX_DIRECTIONAL_LIGHT_NUM > 0)
uniform vec3 u_DirLightSourceColor[MAX_DIRECTIONAL_LIGHT_NUM];
uniform vec3 u_DirLightSourceDirection[MAX_DIRECTIONAL_LIGHT_NUM];
#endif
#if (MAX_POINT_LIGHT_NUM > 0)
uniform vec3 u_PointLightSourceColor[MAX_POINT_LIGHT_NUM];
uniform float u_PointLightSourceRangeInverse[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
uniform vec3 u_SpotLightSourceColor[MAX_SPOT_LIGHT_NUM];
uniform vec3 u_SpotLightSourceDirection[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceInnerAngleCos[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceOuterAngleCos[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceRangeInverse[MAX_SPOT_LIGHT_NUM];
#endif
uniform vec3 u_AmbientLightSourceColor;
#ifdef GL_ES
varying mediump vec2 TextureCoordOut;
#if (MAX_POINT_LIGHT_NUM > 0)
varying mediump vec3 v_vertexToPointLightDirection[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
varying mediump vec3 v_vertexToSpotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
#if ((MAX_DIRECTIONAL_LIGHT_NUM > 0) || (MAX_POINT_LIGHT_NUM > 0) || (MAX_SPOT_LIGHT_NUM > 0))
varying mediump vec3 v_normal;
#define SG_ANY_LIGHT 1
#endif
#else
varying vec2 TextureCoordOut;
#if (MAX_POINT_LIGHT_NUM > 0)
varying vec3 v_vertexToPointLightDirection[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
varying vec3 v_vertexToSpotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
#if ((MAX_DIRECTIONAL_LIGHT_NUM > 0) || (MAX_POINT_LIGHT_NUM > 0) || (MAX_SPOT_LIGHT_NUM > 0))
varying vec3 v_normal;
#define SG_ANY_LIGHT 1
#endif
#endif
uniform vec4 u_color;
vec3 diffuse(vec3 normal, vec3 lightDirection, vec3 lightColor, float attenuation)
{
    return lightColor * max(dot(normal, lightDirection), 0.0) * attenuation;
}
#ifdef SG_ANY_LIGHT
vec4 lighting()
{
    vec3 normal = normalize(v_normal);
    vec4 combined = vec4(u_AmbientLightSourceColor, 1.0);
#if (MAX_DIRECTIONAL_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_DIRECTIONAL_LIGHT_NUM; ++i) {
        vec3 lightDirection = normalize(u_DirLightSourceDirection[i] * 2.0);
        combined.rgb += diffuse(normal, -lightDirection, u_DirLightSourceColor[i], 1.0);
    }
#endif
#if (MAX_POINT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_POINT_LIGHT_NUM; ++i) {
        vec3 q = v_vertexToPointLightDirection[i] * u_PointLightSourceRangeInverse[i];
        float attenuation = clamp(1.0 - dot(q, q), 0.0, 1.0);
        combined.rgb += diffuse(normal, normalize(v_vertexToPointLightDirection[i]),
                                u_PointLightSourceColor[i], attenuation);
    }
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_SPOT_LIGHT_NUM; ++i) {
        vec3 q = v_vertexToSpotLightDirection[i] * u_SpotLightSourceRangeInverse[i];
        float attenuation = clamp(1.0 - dot(q, q), 0.0, 1.0);
        vec3 vertexToSpot = normalize(v_vertexToSpotLightDirection[i]);
        vec3 spotDirection = normalize(u_SpotLightSourceDirection[i] * 2.0);
        attenuation *= smoothstep(u_SpotLightSourceOuterAngleCos[i], u_SpotLightSourceInnerAngleCos[i],
                                  dot(spotDirection, -vertexToSpot));
        combined.rgb += diffuse(normal, vertexToSpot, u_SpotLightSourceColor[i], attenuation);
    }
#endif
    return combined;
}
#endif
)";

const std::string F14 = SG_LIGHTING + R"(
void main()
{
#ifdef SG_ANY_LIGHT
    gl_FragColor = u_color * lighting();
#else
    gl_FragColor = u_color;
#endif
}
)";

const std::string F15 = SG_LIGHTING + R"(
void main()
{
#ifdef SG_ANY_LIGHT
    gl_FragColor = texture2D(SG_Texture0, TextureCoordOut) * u_color * lighting();
#else
    gl_FragColor = texture2D(SG_Texture0, TextureCoordOut) * u_color;
#endif
}
)";

const char* F16 = R"(
varying vec2 TextureCoordOut;
varying vec4 ColorOut;
uniform vec4 u_color;
void main()
{
    gl_FragColor = texture2D(SG_Texture0, TextureCoordOut) * ColorOut * u_color;
}
)";

const char* F17 = R"(
varying vec2 TextureCoordOut;
varying vec4 ColorOut;
uniform vec4 u_color;
void main()
{
    gl_FragColor = ColorOut * u_color;
}
)";

}  // namespace

const char* const kVertex[13] = {nullptr, V1, V2, V3, V4, V5, V6, V7, V8, V9.c_str(), V10.c_str(), V11.c_str(), V12};
const char* const kFragment[18] = {
    nullptr,     F1.c_str(),  F2.c_str(),  F3.c_str(),  F4.c_str(),  F5.c_str(),
    F6.c_str(),  F7,          F8.c_str(),  F9.c_str(),  F10.c_str(), F11.c_str(),
    F12,         F13,         F14.c_str(), F15.c_str(), F16,         F17};

}  // namespace sg::BuiltinShaders
