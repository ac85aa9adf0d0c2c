// Outline colour, faded by alpha; nothing below u_minY.
varying float v_height;
uniform vec4 color;
uniform float alpha;
uniform float u_minY;
void main()
{
    if (v_height < u_minY) discard;
    gl_FragColor = vec4(color.rgb, color.a * alpha);
}
