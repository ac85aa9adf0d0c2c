// Progress bar fill: the fraction u_percentage of the bar's size u_size along the direction
// u_direction (0 grows from the left, 1 from the right, 2 from the bottom, 3 from the top).
#ifdef GL_ES
precision mediump float;
varying mediump vec2 v_texCoord;
varying highp vec2 v_local;
#else
varying vec2 v_texCoord;
varying vec2 v_local;
#endif
uniform int u_direction;
uniform vec2 u_size;
uniform float u_percentage;
uniform vec4 u_color;
void main()
{
    vec2 f = v_local / max(u_size, vec2(0.0001));
    float along = f.x;
    if (u_direction == 1) along = 1.0 - f.x;
    else if (u_direction == 2) along = f.y;
    else if (u_direction == 3) along = 1.0 - f.y;
    if (along > u_percentage) discard;
    gl_FragColor = texture2D(SG_Texture0, v_texCoord) * u_color;
}
