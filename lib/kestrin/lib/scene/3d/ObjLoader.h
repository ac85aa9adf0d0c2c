#pragma once
// Reads Wavefront OBJ models and their MTL material libraries.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sg {

struct ObjVertexRef {
    int32_t position = -1;
    int32_t texCoord = -1;
    int32_t normal = -1;

    bool operator<(const ObjVertexRef& other) const {
        if (position != other.position) return position < other.position;
        if (normal != other.normal) return normal < other.normal;
        return texCoord < other.texCoord;
    }
};

struct ObjMaterial {
    std::string name;
    float ambient[3] = {0, 0, 0};
    float diffuse[3] = {0, 0, 0};
    float specular[3] = {0, 0, 0};
    float transmittance[3] = {0, 0, 0};
    float emission[3] = {0, 0, 0};
    float shininess = 1.0f;
    float ior = 0.0f;
    float dissolve = 1.0f;
    int32_t illum = 0;
    std::string ambientTexture;
    std::string diffuseTexture;
    std::string specularTexture;
    std::string normalTexture;
    std::map<std::string, std::string> otherParameters;
};

struct ObjShape {
    std::string name;
    ObjMaterial material;
    std::vector<uint16_t> indices;
};

struct ObjModel {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> texCoords;
    std::vector<ObjShape> shapes;
};

// The most vertices a model may have: vertex numbers are stored in 16 bits.
inline constexpr std::size_t kObjMaxVertices = 65536;

// Resets the material's values to the defaults (ior is kept).
void objResetMaterial(ObjMaterial& material);

// Empty on success (a missing file reads as an empty model); otherwise what was wrong:
// a face corner naming a position, texture coordinate or normal that the file does not hold,
// or more distinct vertices than 16-bit indices can address.
std::string loadObjModel(ObjModel& model, const std::string& fileName, const char* materialBasePath);
// Always empty: a missing library reads as empty.
std::string loadObjMaterials(std::map<std::string, ObjMaterial>& materials, const std::string& fileName,
                             const char* basePath);

}  // namespace sg
