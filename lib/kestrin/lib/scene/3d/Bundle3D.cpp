#include "3d/Bundle3D.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "3d/Bundle3DJson.h"
#include "common/DLog.h"
#include "platform/FileUtils.h"

namespace sg {

namespace {

constexpr uint32_t kGLFloat = 0x1406;
constexpr uint32_t kGLClampToEdge = 0x812F;

std::string lowerSuffix(const std::string& path) {
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

}  // namespace

Bundle3D* Bundle3D::create() { return new (std::nothrow) Bundle3D(); }

void Bundle3D::destroy(Bundle3D* bundle) { delete bundle; }

Bundle3D::Bundle3D() : json_(std::make_unique<Json>()) {}

Bundle3D::~Bundle3D() { Bundle3D::clear(); }

void Bundle3D::clear() {
    if (!isBinary_) {
        json_->document.SetNull();
        jsonText_.reset();
        jsonLength_ = 0;
    } else {
        fileData_.reset();
        reader_.init(nullptr, 0);
        references_.clear();
        referenceCount_ = 0;
    }
}

bool Bundle3D::load(const std::string& path) {
    if (path.empty()) return false;
    if (path == path_) return true;
    const std::size_t slash = path.rfind('/');
    modelDirectory_ = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    bool ok = false;
    if (path.size() >= 4) {
        const std::string ext = lowerSuffix(path);
        if (ext == ".c3t") {
            isBinary_ = false;
            ok = loadJson(path);
        } else if (ext == ".c3b") {
            isBinary_ = true;
            ok = loadBinary(path);
        }
    }
    path_ = ok ? path : std::string();
    return ok;
}

bool Bundle3D::fits(uint64_t count, uint64_t bytesEach) const {
    const uint64_t left = static_cast<uint64_t>(reader_.remaining());
    if (bytesEach == 0) return true;
    return count <= left / bytesEach;
}

std::string Bundle3D::texturePath(const std::string& name) const {
    return name.empty() ? std::string() : modelDirectory_ + name;
}

bool Bundle3D::loadBinary(const std::string& path) {
    clear();
    fileData_ = FileUtils::getInstance()->readBinaryFile(path);
    if (fileData_.isEmpty()) {
        clear();
        return false;
    }
    reader_.init(reinterpret_cast<const char*>(fileData_.getBytes()), fileData_.getSize());
    char identifier[4] = {1, 1, 1, 1};
    if (reader_.remaining() < 4 || reader_.read(identifier, 1, 4) != 4 || identifier[0] != 'C' ||
        identifier[1] != '3' || identifier[2] != 'B' || identifier[3] != 0) {
        clear();
        return false;
    }
    uint8_t ver[2] = {0, 0};
    if (!reader_.readValue(&ver[0]) || !reader_.readValue(&ver[1])) {
        clear();
        return false;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", ver[0], ver[1]);
    version_ = text;
    uint32_t count = 0;
    if (!reader_.readValue(&count)) {
        clear();
        return false;
    }
    references_.clear();
    // Each reference takes at least 12 bytes: a count that cannot fit is refused before any allocation.
    if (!fits(count, 12)) {
        clear();
        return false;
    }
    references_.resize(count);
    referenceCount_ = count;
    for (Reference& ref : references_) {
        if (!reader_.readString(&ref.id) || ref.id.empty() || !reader_.readValue(&ref.type) ||
            !reader_.readValue(&ref.offset)) {
            clear();
            return false;
        }
    }
    return true;
}

const Bundle3D::Reference* Bundle3D::seekToFirstType(uint32_t type, const std::string& id) {
    for (const Reference& ref : references_) {
        if (ref.type != type) continue;
        if (!id.empty() && ref.id != id) continue;
        reader_.seek(ref.offset, 0);
        return &ref;
    }
    return nullptr;
}

bool Bundle3D::loadMeshDatas(MeshDataList& meshes) {
    meshes.reset();
    if (!isBinary_) return loadMeshDatasJson(meshes);
    if (path_.empty() && references_.empty()) return false;
    if (version_ == "0.1" || version_ == "0.2") return loadMeshDatasBinaryOld(meshes);
    return loadMeshDatasBinary(meshes);
}

bool Bundle3D::loadMaterials(MaterialDataList& materials) {
    materials.reset();
    if (!isBinary_) return loadMaterialsJson(materials);
    if (version_ == "0.1" || version_ == "0.2") return loadMaterialsBinaryOld(materials);
    return loadMaterialsBinary(materials);
}

bool Bundle3D::loadNodes(NodeDataList& nodes) {
    if (isOldNodeVersion()) return loadNodesFromSkin(nodes);
    if (!isBinary_) return loadNodesJson(nodes);
    return loadNodesBinary(nodes);
}

bool Bundle3D::loadSkinData(const std::string& /*id*/, SkinData* skin) {
    skin->reset();
    return isBinary_ ? loadSkinBinary(skin) : loadSkinJson(skin);
}

bool Bundle3D::loadAnimationData(const std::string& name, Animation3DData* data) {
    data->reset();
    return isBinary_ ? loadAnimationBinary(name, data) : loadAnimationJson(name, data);
}

// ---- binary sections ----

bool Bundle3D::loadMeshDatasBinaryOld(MeshDataList& meshes) {
    if (!seekToFirstType(MESHES)) return false;
    auto mesh = std::make_unique<MeshData>();
    uint32_t attribCount = 0;
    if (!reader_.readValue(&attribCount) || attribCount == 0 || !fits(attribCount, 8)) return false;
    for (uint32_t i = 0; i < attribCount; ++i) {
        uint32_t usage = 0, components = 0;
        if (!reader_.readValue(&usage) || !reader_.readValue(&components) || components < 1 || components > 4)
            return false;
        static const int32_t kUsageToKind[] = {0, 1, 2, 6, 7, 8};
        MeshVertexAttrib attrib;
        attrib.attribute = usage < 6 ? kUsageToKind[usage] : static_cast<int32_t>(usage);
        attrib.size = static_cast<int32_t>(components);
        attrib.type = kGLFloat;
        attrib.sizeInBytes = attrib.size * 4;
        mesh->attributes.push_back(attrib);
    }
    mesh->attributeCount = static_cast<int32_t>(attribCount);
    uint32_t floatCount = 0;
    if (!reader_.readValue(&floatCount) || floatCount == 0 || !fits(floatCount, 4)) return false;
    mesh->vertices.resize(floatCount);
    if (reader_.read(mesh->vertices.data(), 4, floatCount) != floatCount) return false;
    mesh->vertexSizeInFloats = static_cast<int32_t>(floatCount);
    uint32_t indexCount = 0;
    if (!reader_.readValue(&indexCount) || !fits(indexCount, 2)) return false;
    std::vector<uint16_t> indices(indexCount);
    if (indexCount > 0 && reader_.read(indices.data(), 2, indexCount) != indexCount) return false;
    mesh->partBoxes.push_back(calculateAABB(mesh->vertices, mesh->getStride(), indices));
    mesh->partIndices.push_back(std::move(indices));
    meshes.meshes.push_back(mesh.release());
    return true;
}

bool Bundle3D::loadMeshDatasBinary(MeshDataList& meshes) {
    if (!seekToFirstType(MESHES)) return false;
    uint32_t meshCount = 0;
    if (!reader_.readValue(&meshCount)) return false;
    const bool boxesComputed = version_ == "0.3" || version_ == "0.4" || version_ == "0.5";
    for (uint32_t m = 0; m < meshCount; ++m) {
        auto mesh = std::make_unique<MeshData>();
        uint32_t attribCount = 0;
        if (!reader_.readValue(&attribCount) || attribCount == 0 || !fits(attribCount, 12)) return false;
        for (uint32_t i = 0; i < attribCount; ++i) {
            uint32_t components = 0;
            std::string type, kind;
            if (!reader_.readValue(&components) || !reader_.readString(&type) || !reader_.readString(&kind))
                return false;
            if (components < 1 || components > 4) return false;  // GL attributes hold one to four
            MeshVertexAttrib attrib;
            attrib.size = static_cast<int32_t>(components);
            attrib.type = parseGLType(type);
            attrib.attribute = parseAttribute(kind);
            attrib.sizeInBytes = attrib.size * 4;
            mesh->attributes.push_back(attrib);
        }
        mesh->attributeCount = static_cast<int32_t>(attribCount);
        uint32_t floatCount = 0;
        if (!reader_.readValue(&floatCount) || floatCount == 0 || !fits(floatCount, 4)) return false;
        mesh->vertices.resize(floatCount);
        if (reader_.read(mesh->vertices.data(), 4, floatCount) != floatCount) return false;
        mesh->vertexSizeInFloats = static_cast<int32_t>(floatCount);
        uint32_t partCount = 1;
        if (!reader_.atEnd() && !reader_.readValue(&partCount)) return false;
        if (!fits(partCount, 8)) return false;
        for (uint32_t p = 0; p < partCount; ++p) {
            std::string id;
            reader_.readString(&id);
            mesh->partIds.push_back(id);
            uint32_t indexCount = 0;
            if (!reader_.readValue(&indexCount) || !fits(indexCount, 2)) return false;
            std::vector<uint16_t> indices(indexCount);
            if (indexCount > 0 && reader_.read(indices.data(), 2, indexCount) != indexCount) return false;
            AABB box;
            if (boxesComputed) {
                box = calculateAABB(mesh->vertices, mesh->getStride(), indices);
            } else {
                float v[6];
                if (!fits(6, 4) || reader_.read(v, 4, 6) != 6) return false;
                box.set(Vec3(v[0], v[1], v[2]), Vec3(v[3], v[4], v[5]));
            }
            mesh->partIndices.push_back(std::move(indices));
            mesh->partBoxes.push_back(box);
            mesh->partCount = static_cast<int32_t>(mesh->partIndices.size());
        }
        meshes.meshes.push_back(mesh.release());
    }
    return true;
}

bool Bundle3D::loadMaterialsBinaryOld(MaterialDataList& materials) {
    if (!seekToFirstType(MATERIALS)) return false;
    uint32_t count = 1;
    if (version_ == "0.2" && !reader_.atEnd() && !reader_.readValue(&count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        if (!reader_.readString(&name)) return version_ == "0.2" && i > 0;
        if (name.empty()) return version_ == "0.2";
        MaterialData material;
        TextureData texture;
        texture.filename = modelDirectory_ + name;
        texture.usage = DIFFUSE;
        // The old layouts store no wrap modes: clamp to edge, as for OBJ models.
        texture.wrapModeU = kGLClampToEdge;
        texture.wrapModeV = kGLClampToEdge;
        material.textures.push_back(texture);
        materials.materials.push_back(std::move(material));
    }
    return true;
}

bool Bundle3D::loadMaterialsBinary(MaterialDataList& materials) {
    if (!seekToFirstType(MATERIALS)) return false;
    uint32_t count = 1;
    if (!reader_.atEnd() && !reader_.readValue(&count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        MaterialData material;
        if (!reader_.readString(&material.id)) return false;
        float skipped[14];
        if (!fits(14, 4) || reader_.read(skipped, 4, 14) != 14) return false;
        uint32_t textureCount = 1;
        if (!reader_.atEnd() && !reader_.readValue(&textureCount)) return false;
        if (!fits(textureCount, 8)) return false;
        for (uint32_t t = 0; t < textureCount; ++t) {
            TextureData texture;
            std::string name, usage, wrapU, wrapV;
            if (!reader_.readString(&texture.id) || texture.id.empty()) return false;
            if (!reader_.readString(&name) || name.empty()) return false;
            float skip4[4];
            if (!fits(4, 4) || reader_.read(skip4, 4, 4) != 4) return false;
            if (!reader_.readString(&usage) || !reader_.readString(&wrapU) || !reader_.readString(&wrapV))
                return false;
            texture.filename = modelDirectory_ + name;
            texture.usage = parseTextureUsage(usage);
            texture.wrapModeU = parseGLType(wrapU);
            texture.wrapModeV = parseGLType(wrapV);
            material.textures.push_back(std::move(texture));
        }
        materials.materials.push_back(std::move(material));
    }
    return true;
}

NodeData* Bundle3D::readNodeBinary(bool* skeleton, int depthLeft) {
    if (depthLeft <= 0) return nullptr;
    auto node = std::make_unique<NodeData>();
    uint8_t flag = 0;
    if (!reader_.readString(&node->id) || !reader_.readValue(&flag)) return nullptr;
    if (flag) *skeleton = true;
    if (!reader_.readMatrix(node->transform.m)) return nullptr;
    uint32_t partCount = 0;
    if (!reader_.readValue(&partCount) || !fits(partCount, 16)) return nullptr;
    for (uint32_t p = 0; p < partCount; ++p) {
        auto model = std::make_unique<ModelData>();
        if (!reader_.readString(&model->meshPartId) || !reader_.readString(&model->materialId)) return nullptr;
        if (model->meshPartId.empty() || model->materialId.empty()) return nullptr;
        uint32_t boneCount = 0;
        if (!reader_.readValue(&boneCount) || !fits(boneCount, 68)) return nullptr;
        for (uint32_t b = 0; b < boneCount; ++b) {
            std::string name;
            Mat4 pose;
            if (!reader_.readString(&name) || !reader_.readMatrix(pose.m)) return nullptr;
            model->bones.push_back(name);
            model->inverseBindPoses.push_back(pose);
        }
        uint32_t uvMappings = 0;
        if (!reader_.readValue(&uvMappings) || !fits(uvMappings, 4)) return nullptr;
        for (uint32_t u = 0; u < uvMappings; ++u) {
            uint32_t n = 0;
            if (!reader_.readValue(&n) || !fits(n, 4)) return nullptr;
            reader_.seek(static_cast<int64_t>(n) * 4, 1);
        }
        node->models.push_back(model.release());
    }
    uint32_t childCount = 0;
    if (!reader_.readValue(&childCount) || !fits(childCount, 73)) return nullptr;
    for (uint32_t c = 0; c < childCount; ++c) {
        NodeData* child = readNodeBinary(skeleton, depthLeft - 1);
        if (!child) return nullptr;
        node->children.push_back(child);
    }
    return node.release();
}

bool Bundle3D::loadNodesBinary(NodeDataList& nodes) {
    if (!seekToFirstType(NODE)) return true;  // a file without nodes
    uint32_t count = 0;
    // A node record takes 73 bytes at the least, like a child record.
    if (!reader_.readValue(&count) || !fits(count, 73)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        bool skeleton = false;
        NodeData* node = readNodeBinary(&skeleton, 512);
        // Past a failed record the reader stands nowhere sure: the section ends there.
        if (!node) return false;
        (skeleton ? nodes.skeleton : nodes.nodes).push_back(node);
    }
    return true;
}

namespace {

// The bone index of a name met in the skin hierarchy, adding it to the node bones when it is
// no skin bone; its transform goes to the matching origin entry.
int32_t placeBone(SkinData* skin, const std::string& name, const Mat4* transform) {
    if (skin->skinBoneIndex(name) < 0) skin->addNodeBoneName(name);
    const int32_t index = skin->boneIndex(name);
    if (transform) {
        const int32_t skinCount = static_cast<int32_t>(skin->skinBoneNames.size());
        if (index < skinCount) {
            skin->skinBoneOrigins[static_cast<std::size_t>(index)] = *transform;
        } else {
            const auto nodePos = static_cast<std::size_t>(index - skinCount);
            if (skin->nodeBoneOrigins.size() <= nodePos) skin->nodeBoneOrigins.resize(nodePos + 1, Mat4::IDENTITY);
            skin->nodeBoneOrigins[nodePos] = *transform;
        }
    }
    return index;
}

}  // namespace

bool Bundle3D::loadSkinBinary(SkinData* skin) {
    if (!seekToFirstType(SKIN)) return false;
    std::string unused;
    Mat4 bindShape;
    if (!reader_.readString(&unused) || !reader_.readMatrix(bindShape.m)) return false;
    uint32_t boneCount = 0;
    if (!reader_.readValue(&boneCount) || boneCount == 0 || !fits(boneCount, 68)) return false;
    for (uint32_t i = 0; i < boneCount; ++i) {
        std::string name;
        Mat4 pose;
        if (!reader_.readString(&name) || !reader_.readMatrix(pose.m)) return false;
        skin->skinBoneNames.push_back(name);
        skin->inverseBindPoses.push_back(pose);
    }
    skin->skinBoneOrigins.assign(skin->skinBoneNames.size(), Mat4::IDENTITY);
    std::string rootName;
    if (!reader_.readString(&rootName)) return false;
    Mat4 rootTransform;
    const bool rootRead = reader_.readMatrix(rootTransform.m);
    skin->rootBoneIndex = placeBone(skin, rootName, rootRead ? &rootTransform : nullptr);
    if (reader_.atEnd()) return true;  // no links
    uint32_t linkCount = 0;
    if (!reader_.readValue(&linkCount) || !fits(linkCount, 72)) return false;
    for (uint32_t i = 0; i < linkCount; ++i) {
        std::string boneId, parentId;
        Mat4 transform;
        if (!reader_.readString(&boneId) || !reader_.readString(&parentId) || !reader_.readMatrix(transform.m))
            return false;
        const int32_t index = placeBone(skin, boneId, &transform);
        const int32_t parent = placeBone(skin, parentId, nullptr);
        skin->boneChildren[parent].push_back(index);
    }
    return true;
}

bool Bundle3D::loadAnimationBinary(const std::string& name, Animation3DData* data) {
    const bool oldLookup = version_ == "0.1" || version_ == "0.2" || version_ == "0.3" || version_ == "0.4";
    const Reference* ref = (oldLookup || name.empty()) ? seekToFirstType(ANIMATIONS)
                                                       : seekToFirstType(ANIMATIONS, name + "animation");
    if (!ref) return false;
    uint32_t animationCount = 1;
    if ((version_ == "0.3" || version_ == "0.4") && !reader_.readValue(&animationCount)) return false;
    const bool hasFlags = !(version_ == "0.1" || version_ == "0.2" || version_ == "0.3");
    for (uint32_t a = 0; a < animationCount; ++a) {
        data->reset();
        std::string animName;
        uint32_t boneCount = 0;
        if (!reader_.readString(&animName) || !reader_.readValue(&data->totalTime) || !reader_.readValue(&boneCount) ||
            !fits(boneCount, 8))
            return false;
        for (uint32_t b = 0; b < boneCount; ++b) {
            std::string boneName;
            uint32_t keyCount = 0;
            if (!reader_.readString(&boneName) || !reader_.readValue(&keyCount) || !fits(keyCount, 4)) return false;
            auto& translations = data->translationKeys[boneName];
            auto& rotations = data->rotationKeys[boneName];
            auto& scales = data->scaleKeys[boneName];
            translations.reserve(keyCount);
            rotations.reserve(keyCount);
            scales.reserve(keyCount);
            for (uint32_t k = 0; k < keyCount; ++k) {
                float time = 0.0f;
                uint8_t flags = 7;
                if (!reader_.readValue(&time)) return false;
                if (hasFlags && !reader_.readValue(&flags)) return false;
                if (flags & 1) {
                    float q[4];
                    if (!fits(4, 4) || reader_.read(q, 4, 4) != 4) return false;
                    rotations.push_back({time, Quaternion(q[0], q[1], q[2], q[3])});
                }
                if (flags & 2) {
                    float s[3];
                    if (!fits(3, 4) || reader_.read(s, 4, 3) != 3) return false;
                    scales.push_back({time, Vec3(s)});
                }
                if (flags & 4) {
                    float t[3];
                    if (!fits(3, 4) || reader_.read(t, 4, 3) != 3) return false;
                    translations.push_back({time, Vec3(t)});
                }
            }
        }
        if (name.empty() || animName == name) return true;
    }
    data->reset();
    return false;
}

// ---- nodes of the old versions, from the skin ----

bool Bundle3D::loadNodesFromSkin(NodeDataList& nodes) {
    SkinData skin;
    if (!loadSkinData("", &skin)) {
        auto* node = new NodeData();
        node->models.push_back(new ModelData());
        nodes.nodes.push_back(node);
        return true;
    }
    std::vector<NodeData*> bones;
    for (std::size_t i = 0; i < skin.skinBoneNames.size(); ++i) {
        auto* node = new NodeData();
        node->id = skin.skinBoneNames[i];
        node->transform = skin.skinBoneOrigins[i];
        bones.push_back(node);
    }
    for (std::size_t i = 0; i < skin.nodeBoneNames.size(); ++i) {
        auto* node = new NodeData();
        node->id = skin.nodeBoneNames[i];
        node->transform = i < skin.nodeBoneOrigins.size() ? skin.nodeBoneOrigins[i] : Mat4::IDENTITY;
        bones.push_back(node);
    }
    // Links that would make a bone a child twice, or its own ancestor, are dropped so that
    // every bone has one owner.
    std::vector<bool> owned(bones.size(), false);
    for (const auto& [parent, children] : skin.boneChildren) {
        if (parent < 0 || static_cast<std::size_t>(parent) >= bones.size()) continue;
        for (int32_t child : children) {
            if (child < 0 || static_cast<std::size_t>(child) >= bones.size() || child == parent || owned[child] ||
                child == skin.rootBoneIndex)
                continue;
            owned[static_cast<std::size_t>(child)] = true;
            bones[static_cast<std::size_t>(parent)]->children.push_back(bones[static_cast<std::size_t>(child)]);
        }
    }
    const int32_t root = skin.rootBoneIndex;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (static_cast<int32_t>(i) == root) nodes.skeleton.push_back(bones[i]);
        else if (!owned[i]) delete bones[i];  // not reachable from any tree
    }
    auto* node = new NodeData();
    auto* model = new ModelData();
    model->bones = skin.skinBoneNames;
    model->inverseBindPoses = skin.inverseBindPoses;
    node->models.push_back(model);
    nodes.nodes.push_back(node);
    return true;
}

// ---- name tables ----

uint32_t Bundle3D::parseGLType(const std::string& text) {
    static const std::pair<const char*, uint32_t> kTable[] = {
        {"GL_BYTE", 0x1400},  {"GL_UNSIGNED_BYTE", 0x1401}, {"GL_SHORT", 0x1402}, {"GL_UNSIGNED_SHORT", 0x1403},
        {"GL_INT", 0x1404},   {"GL_UNSIGNED_INT", 0x1405},  {"GL_FLOAT", 0x1406}, {"REPEAT", 0x2901},
        {"CLAMP", 0x812F},
    };
    for (const auto& [name, value] : kTable)
        if (text == name) return value;
    return 0;
}

int32_t Bundle3D::parseAttribute(const std::string& text) {
    static const char* const kNames[] = {
        "VERTEX_ATTRIB_POSITION",   "VERTEX_ATTRIB_COLOR",     "VERTEX_ATTRIB_TEX_COORD",
        "VERTEX_ATTRIB_TEX_COORD1", "VERTEX_ATTRIB_TEX_COORD2", "VERTEX_ATTRIB_TEX_COORD3",
        "VERTEX_ATTRIB_NORMAL",     "VERTEX_ATTRIB_BLEND_WEIGHT", "VERTEX_ATTRIB_BLEND_INDEX",
    };
    for (int32_t i = 0; i < 9; ++i)
        if (text == kNames[i]) return i;
    static const char* const kSource = "lib/kestrin/lib/scene/3d/Bundle3D";
    const std::string message = Vrn::Log::formatAssertion("Invalid attribute type = '%s'", kSource, 1992, text.c_str());
    Vrn::Log::raiseAssertion(message, kSource, 1992);
}

int32_t Bundle3D::parseTextureUsage(const std::string& text) {
    static const char* const kNames[] = {"NONE",      "DIFFUSE", "EMISSIVE", "AMBIENT",      "SPECULAR",
                                         "SHININESS", "NORMAL",  "BUMP",     "TRANSPARENCY", "REFLECTION"};
    for (int32_t i = 0; i < 10; ++i)
        if (text == kNames[i]) return i + 1;
    return UNRECOGNIZED;
}

AABB Bundle3D::calculateAABB(const std::vector<float>& vertices, int32_t stride, const std::vector<uint16_t>& indices) {
    AABB box;
    const std::size_t floatsPerVertex = static_cast<std::size_t>(std::max(stride, 0)) / 4;
    for (uint16_t index : indices) {
        const std::size_t offset = static_cast<std::size_t>(index) * floatsPerVertex;
        if (offset + 3 > vertices.size()) continue;
        const Vec3 point(&vertices[offset]);
        box.growToPoints(&point, 1);
    }
    return box;
}

}  // namespace sg
