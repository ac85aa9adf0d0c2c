#include "3d/ObjLoader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/FileUtils.h"
#include "platform/linux/TextHelpers.h"

namespace sg {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void skipBlanks(const char*& p) {
    while (isBlank(*p)) ++p;
}

// Whether the line starts with the keyword followed by a blank; moves past both.
bool keyword(const char*& p, const char* word) {
    const std::size_t n = std::strlen(word);
    if (std::strncmp(p, word, n) != 0) return false;
    if (p[n] == '\0') {  // the keyword alone, as in a bare "g"
        p += n;
        return true;
    }
    if (!isBlank(p[n])) return false;
    p += n + 1;
    return true;
}

float readNumber(const char*& p) {
    skipBlanks(p);
    const float value = static_cast<float>(parseDecimal(p));
    while (*p && !isBlank(*p) && *p != '\r') ++p;
    return value;
}

void readNumbers(const char*& p, float* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = readNumber(p);
}

// The first word (as "%s" reads it).
std::string firstWord(const char* p) {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* end = p;
    while (*end && !std::isspace(static_cast<unsigned char>(*end))) ++end;
    return std::string(p, end);
}

std::string trimLineEnd(const char* p) {
    std::string text(p);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

// Calls handle(line, line number) for each line, without its line feed and carriage return, from its first
// non-blank character; blank and comment lines are skipped.
template <typename F>
void forEachLine(const std::string& text, F&& handle) {
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        ++number;
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const char* p = line.c_str();
        skipBlanks(p);
        if (*p == '\0' || *p == '#') continue;
        if (!handle(p, number)) return;
    }
}

// The 0-based index of a 1-based or negative (counted from the end) OBJ number.
int32_t fixIndex(int32_t n, std::size_t count) {
    if (n > 0) return n - 1;
    if (n == 0) return 0;
    return static_cast<int32_t>(count) + n;
}

void storeMaterial(std::map<std::string, ObjMaterial>& materials, const ObjMaterial& material) {
    materials.emplace(material.name, material);
}

}  // namespace

void objResetMaterial(ObjMaterial& material) {
    material.name.clear();
    material.ambientTexture.clear();
    material.diffuseTexture.clear();
    material.specularTexture.clear();
    material.normalTexture.clear();
    for (int i = 0; i < 3; ++i) {
        material.ambient[i] = material.diffuse[i] = material.specular[i] = 0.0f;
        material.transmittance[i] = material.emission[i] = 0.0f;
    }
    material.shininess = 1.0f;
    material.dissolve = 1.0f;
    material.illum = 0;
    material.otherParameters.clear();
}

std::string loadObjMaterials(std::map<std::string, ObjMaterial>& materials, const std::string& fileName,
                             const char* basePath) {
    materials.clear();
    const std::string path = basePath ? std::string(basePath) + fileName : fileName;
    const std::string text = FileUtils::getInstance()->readTextFile(path);
    ObjMaterial material;
    objResetMaterial(material);
    forEachLine(text, [&](const char* p, int) {
        if (keyword(p, "newmtl")) {
            storeMaterial(materials, material);
            objResetMaterial(material);
            material.name = firstWord(p);
        } else if (keyword(p, "Ka")) readNumbers(p, material.ambient, 3);
        else if (keyword(p, "Kd")) readNumbers(p, material.diffuse, 3);
        else if (keyword(p, "Ks")) readNumbers(p, material.specular, 3);
        else if (keyword(p, "Kt")) readNumbers(p, material.transmittance, 3);
        else if (keyword(p, "Ke")) readNumbers(p, material.emission, 3);
        else if (keyword(p, "Ns")) material.shininess = readNumber(p);
        else if (keyword(p, "Ni")) material.ior = readNumber(p);
        else if (keyword(p, "d") || keyword(p, "Tr")) material.dissolve = readNumber(p);
        else if (keyword(p, "illum")) {
            skipBlanks(p);
            material.illum = std::atoi(p);
        } else if (keyword(p, "map_Ka")) material.ambientTexture = trimLineEnd(p);
        else if (keyword(p, "map_Kd")) material.diffuseTexture = trimLineEnd(p);
        else if (keyword(p, "map_Ks")) material.specularTexture = trimLineEnd(p);
        else if (keyword(p, "map_Ns")) material.normalTexture = trimLineEnd(p);
        else {
            const char* sep = p;
            while (*sep && !isBlank(*sep)) ++sep;
            if (*sep) material.otherParameters.emplace(std::string(p, sep), std::string(sep + 1));
        }
        return true;
    });
    storeMaterial(materials, material);
    return {};
}

std::string loadObjModel(ObjModel& model, const std::string& fileName, const char* materialBasePath) {
    model.positions.clear();
    model.normals.clear();
    model.texCoords.clear();
    model.shapes.clear();

    std::vector<float> positions, normals, texCoords;
    std::vector<std::vector<ObjVertexRef>> faceGroup;
    std::map<std::string, ObjMaterial> materials;
    std::map<ObjVertexRef, uint32_t> vertexCache;
    ObjMaterial material;
    objResetMaterial(material);
    std::string shapeName;
    std::string error;
    int lineNumber = 0;

    auto addVertex = [&](const ObjVertexRef& ref) -> uint32_t {
        auto it = vertexCache.find(ref);
        if (it != vertexCache.end()) return it->second;
        model.positions.insert(model.positions.end(), positions.begin() + ref.position * 3,
                               positions.begin() + ref.position * 3 + 3);
        if (ref.normal >= 0)
            model.normals.insert(model.normals.end(), normals.begin() + ref.normal * 3, normals.begin() + ref.normal * 3 + 3);
        if (ref.texCoord >= 0)
            model.texCoords.insert(model.texCoords.end(), texCoords.begin() + ref.texCoord * 2,
                                   texCoords.begin() + ref.texCoord * 2 + 2);
        const auto number = static_cast<uint32_t>(model.positions.size() / 3 - 1);
        vertexCache.emplace(ref, number);
        return number;
    };

    auto flush = [&]() {
        if (faceGroup.empty() || !error.empty()) return;
        ObjShape shape;
        shape.name = shapeName;
        shape.material = material;
        for (const auto& face : faceGroup) {
            for (std::size_t k = 2; k < face.size(); ++k) {
                for (const ObjVertexRef& corner : {face[0], face[k - 1], face[k]}) {
                    const uint32_t number = addVertex(corner);
                    if (number >= kObjMaxVertices) {
                        error = "too many vertices for 16-bit indices";
                        return;
                    }
                    shape.indices.push_back(static_cast<uint16_t>(number));
                }
            }
        }
        model.shapes.push_back(std::move(shape));
    };

    auto readFace = [&](const char* p) {
        std::vector<ObjVertexRef> face;
        const std::size_t positionCount = positions.size() / 3, normalCount = normals.size() / 3,
                          texCount = texCoords.size() / 2;
        while (*p && *p != '\n' && *p != '\r') {
            ObjVertexRef ref;
            char* end = nullptr;
            ref.position = fixIndex(static_cast<int32_t>(std::strtol(p, &end, 10)), positionCount);
            if (end == p) {  // not a number: the rest of the line is no corner
                break;
            }
            p = end;
            if (*p == '/') {
                ++p;
                if (*p == '/') {
                    ++p;
                    ref.normal = fixIndex(static_cast<int32_t>(std::strtol(p, &end, 10)), normalCount);
                    p = end;
                } else {
                    ref.texCoord = fixIndex(static_cast<int32_t>(std::strtol(p, &end, 10)), texCount);
                    p = end;
                    if (*p == '/') {
                        ++p;
                        ref.normal = fixIndex(static_cast<int32_t>(std::strtol(p, &end, 10)), normalCount);
                        p = end;
                    }
                }
            }
            const bool valid = ref.position >= 0 && static_cast<std::size_t>(ref.position) < positionCount &&
                               (ref.texCoord == -1 || (ref.texCoord >= 0 && static_cast<std::size_t>(ref.texCoord) < texCount)) &&
                               (ref.normal == -1 || (ref.normal >= 0 && static_cast<std::size_t>(ref.normal) < normalCount));
            if (!valid) {
                std::ostringstream out;
                out << "face corner out of range in line " << lineNumber;
                error = out.str();
                return;
            }
            face.push_back(ref);
            while (isBlank(*p) || *p == '\r') ++p;
        }
        faceGroup.push_back(std::move(face));
    };

    const std::string text = FileUtils::getInstance()->readTextFile(fileName);
    forEachLine(text, [&](const char* p, int number) {
        lineNumber = number;
        float v[3];
        if (keyword(p, "v")) {
            readNumbers(p, v, 3);
            positions.insert(positions.end(), v, v + 3);
        } else if (keyword(p, "vn")) {
            readNumbers(p, v, 3);
            normals.insert(normals.end(), v, v + 3);
        } else if (keyword(p, "vt")) {
            readNumbers(p, v, 2);
            texCoords.insert(texCoords.end(), v, v + 2);
        } else if (keyword(p, "f")) {
            skipBlanks(p);
            readFace(p);
        } else if (keyword(p, "o")) {
            flush();
            faceGroup.clear();
            shapeName = firstWord(p);
        } else if (keyword(p, "g")) {
            flush();
            faceGroup.clear();
            shapeName = firstWord(p);
        } else if (keyword(p, "usemtl")) {
            const std::string name = firstWord(p);
            auto it = materials.find(name);
            if (it != materials.end()) {
                material = it->second;
                material.name = name;
            } else {
                objResetMaterial(material);
            }
        } else if (keyword(p, "mtllib")) {
            loadObjMaterials(materials, firstWord(p), materialBasePath);
        }
        return error.empty();
    });
    flush();
    if (!error.empty()) {
        model.positions.clear();
        model.normals.clear();
        model.texCoords.clear();
        model.shapes.clear();
    }
    return error;
}

}  // namespace sg
