/* Writes tiny JPEG, TIFF and WebP files for the image seed corpora (run by make-seeds.py). */
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>
#include <tiffio.h>
#include <webp/encode.h>

static unsigned char pixels[8 * 8 * 4];

static void writeJpeg(const char* dir, const char* name, int components) {
    char path[1024];
    snprintf(path, sizeof path, "%s/%s", dir, name);
    FILE* f = fopen(path, "wb");
    struct jpeg_compress_struct c;
    struct jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = 8;
    c.image_height = 8;
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 50, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = pixels + c.next_scanline * 8 * components;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    fclose(f);
}

static void writeTiff(const char* dir) {
    char path[1024];
    snprintf(path, sizeof path, "%s/small.tiff", dir);
    TIFF* t = TIFFOpen(path, "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 4);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, 4);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    unsigned short extra = EXTRASAMPLE_ASSOCALPHA;
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 4);
    for (unsigned row = 0; row < 4; ++row) TIFFWriteScanline(t, pixels + row * 16, row, 0);
    TIFFClose(t);
}

static void writeWebp(const char* dir, const char* name, int lossless) {
    char path[1024];
    snprintf(path, sizeof path, "%s/%s", dir, name);
    uint8_t* out = NULL;
    size_t size = lossless ? WebPEncodeLosslessRGBA(pixels, 4, 4, 16, &out) : WebPEncodeRGBA(pixels, 4, 4, 16, 50, &out);
    FILE* f = fopen(path, "wb");
    fwrite(out, 1, size, f);
    fclose(f);
    WebPFree(out);
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    for (size_t i = 0; i < sizeof pixels; ++i) pixels[i] = (unsigned char)(i * 37);
    writeJpeg(argv[1], "small.jpg", 3);
    writeJpeg(argv[1], "gray.jpg", 1);
    writeTiff(argv[1]);
    writeWebp(argv[1], "small.webp", 0);
    writeWebp(argv[1], "lossless.webp", 1);
    return 0;
}
