// Skinned character with a rim light seen from the camera.
attribute vec4 a_position;
attribute vec3 a_normal;
attribute vec2 a_texCoord;
uniform mat4 worldViewMat;
const int SKINNING_JOINT_COUNT = 60;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];
uniform int u_animated;
vec4 skinned(vec4 p)
{
    if (u_animated == 0) return p;
    vec4 row1 = vec4(0.0);
    vec4 row2 = vec4(0.0);
    vec4 row3 = vec4(0.0);
    for (int i = 0; i < 4; ++i) {
        float weight = a_blendWeight[i];
        int index = int(a_blendIndex[i]) * 3;
        row1 += u_matrixPalette[index] * weight;
        row2 += u_matrixPalette[index + 1] * weight;
        row3 += u_matrixPalette[index + 2] * weight;
    }
    return vec4(dot(p, row1), dot(p, row2), dot(p, row3), 1.0);
}
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
varying float v_rim;
void main()
{
    vec4 position = skinned(a_position);
    gl_Position = SG_MVPMatrix * position;
    vec3 normal = normalize((worldViewMat * vec4(a_normal, 0.0)).xyz);
    v_rim = 1.0 - abs(normal.z);
    v_texCoord = a_texCoord;
}
