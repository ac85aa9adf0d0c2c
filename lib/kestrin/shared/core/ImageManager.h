#pragma once
// Image names resolved to the files that exist for the current locale and screen scale, with
// the scale each file was drawn for; a placeholder when nothing is found.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vrn {

// Compressed texture formats the graphics driver can sample.
enum class CompressionFormat { ASTC, ATC, S3TC, PVRTC };

// The supported formats, from the driver's extension text (the renderer hands it over once it
// knows it); empty when none is supported or the text is not known.
const std::vector<CompressionFormat>& getSupportedCompressionFormats();
void setGraphicsExtensions(const std::string& extensionText);

struct ResolvedImage {
    std::string name;
    std::string path;
    float scale = 1.0f;
    bool found = false;
};

class ImageManager {
public:
    static ImageManager& getInstance();

    ImageManager() = default;

    // The file for a requested name under a scale mode (the sizing of the asset scale).
    const ResolvedImage& resolveImage(const std::string& name, int scaleMode);
    bool forget(const std::string& name, int scaleMode);
    void clear();

    // A ".compressed" (or ".pvr.sgz") ending becomes the device's texture extension.
    static std::string resolveCompressedName(const std::string& name);
    // The name without a ".compressed" ending.
    static std::string stripCompressedSuffix(const std::string& name);
    // The device texture naming: the same as resolveCompressedName.
    static std::string deviceTextureName(const std::string& name) { return resolveCompressedName(name); }
    // ".astc.sgz", ".atc.dds.sgz", ".dxt.dds.sgz", ".pvr.sgz", or ".png" when none is supported.
    static std::string textureExtension();

    // Candidates in the order they are tried, each with its scale.
    static std::vector<ResolvedImage> candidateNames(const std::string& name, int scaleMode);

private:
    static void addScaleCandidates(std::vector<ResolvedImage>& out, const std::string& name, int scaleMode);

    std::map<int32_t, std::map<std::string, ResolvedImage>> m_resolved;
};

}  // namespace Vrn
