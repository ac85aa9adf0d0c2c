// Cut-out model: nothing below u_minY, faded by alpha.
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
varying float v_height;
uniform float u_minY;
uniform float alpha;
void main()
{
    if (v_height < u_minY) discard;
    vec4 texel = texture2D(SG_Texture0, v_texCoord);
    gl_FragColor = vec4(texel.rgb, texel.a * alpha);
}
