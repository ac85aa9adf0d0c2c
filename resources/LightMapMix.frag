// Light-mapped ground: the texture mixed toward mixColor by mixRatio, faded by alpha.
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
uniform vec3 mixColor;
uniform float mixRatio;
uniform float alpha;
void main()
{
    vec4 texel = texture2D(SG_Texture0, v_texCoord);
    gl_FragColor = vec4(mix(texel.rgb, mixColor, mixRatio), texel.a * alpha);
}
