// Light-mapped building: texture times u_color, scaled by intensity, faded by alpha.
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
uniform vec4 u_color;
uniform float intensity;
uniform float alpha;
void main()
{
    vec4 texel = texture2D(SG_Texture0, v_texCoord);
    gl_FragColor = vec4(texel.rgb * u_color.rgb * intensity, texel.a * u_color.a * alpha);
}
