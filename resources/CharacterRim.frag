// Character: texture plus a rim of color scaled by intensity, faded by alpha.
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
varying float v_rim;
uniform vec4 color;
uniform float intensity;
uniform float alpha;
void main()
{
    vec4 texel = texture2D(SG_Texture0, v_texCoord);
    gl_FragColor = vec4(texel.rgb + color.rgb * v_rim * intensity, texel.a * alpha);
}
