// Progress bar: the sprite's quad arrives in eye space; u_inverseMV takes each corner back to the
// bar's own space, where the fill is cut.
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_inverseMV;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
varying highp vec2 v_local;
#else
varying vec2 v_texCoord;
varying vec2 v_local;
#endif
void main()
{
    gl_Position = SG_PMatrix * a_position;
    v_texCoord = a_texCoord;
    v_local = (u_inverseMV * a_position).xy;
}
