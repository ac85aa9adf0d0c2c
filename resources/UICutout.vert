// Model shown in a screen: cut below u_minY, scaled on the ground plane.
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform float xScale;
uniform float zScale;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
varying float v_height;
void main()
{
    vec4 position = vec4(a_position.x * xScale, a_position.y, a_position.z * zScale, a_position.w);
    gl_Position = SG_MVPMatrix * position;
    v_height = a_position.y;
    v_texCoord = a_texCoord;
}
