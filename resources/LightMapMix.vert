// Ground with its light map, mixed toward a colour.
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
