// Outline of a selected model: the mesh pushed out along its normals by u_outlineSize.
attribute vec4 a_position;
attribute vec3 a_normal;
uniform mat4 WMatrix;
uniform mat4 VPMatrix;
uniform float u_outlineSize;
varying float v_height;
void main()
{
    vec4 world = WMatrix * vec4(a_position.xyz + normalize(a_normal) * u_outlineSize, 1.0);
    gl_Position = VPMatrix * world;
    v_height = world.y;
}
