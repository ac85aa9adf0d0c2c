// The text (JSON) form of the 3D bundle.
#include <cstring>

#include "3d/Bundle3D.h"
#include "3d/Bundle3DJson.h"
#include "platform/FileUtils.h"

namespace sg {

namespace {

using JValue = rapidjson::Value;

// Deeper node trees are refused rather than risking the stack.
constexpr int kMaxNodeDepth = 512;

const JValue* member(const JValue& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

const JValue* arrayMember(const JValue& object, const char* name) {
    const JValue* v = member(object, name);
    return v && v->IsArray() ? v : nullptr;
}

bool stringMember(const JValue& object, const char* name, std::string* out) {
    const JValue* v = member(object, name);
    if (!v || !v->IsString()) return false;
    out->assign(v->GetString(), v->GetStringLength());
    return true;
}

bool intMember(const JValue& object, const char* name, int32_t* out) {
    const JValue* v = member(object, name);
    if (!v || !v->IsInt()) return false;
    *out = v->GetInt();
    return true;
}

bool numberMember(const JValue& object, const char* name, float* out) {
    const JValue* v = member(object, name);
    if (!v || !v->IsNumber()) return false;
    *out = static_cast<float>(v->GetDouble());
    return true;
}

// Up to 16 numbers into a matrix that starts as identity; false when not an array of numbers.
bool readMatrix(const JValue* v, Mat4* out) {
    *out = Mat4::IDENTITY;
    if (!v || !v->IsArray()) return false;
    for (rapidjson::SizeType i = 0; i < v->Size() && i < 16; ++i) {
        if (!(*v)[i].IsNumber()) return false;
        out->m[i] = static_cast<float>((*v)[i].GetDouble());
    }
    return true;
}

bool readFloats(const JValue* v, float* out, rapidjson::SizeType count) {
    if (!v || !v->IsArray() || v->Size() != count) return false;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!(*v)[i].IsNumber()) return false;
        out[i] = static_cast<float>((*v)[i].GetDouble());
    }
    return true;
}

bool readAttributes(const JValue& mesh, MeshData* data) {
    const JValue* attributes = arrayMember(mesh, "attributes");
    if (!attributes) return false;
    for (const JValue& a : attributes->GetArray()) {
        MeshVertexAttrib attrib;
        std::string type, kind;
        if (!intMember(a, "size", &attrib.size) || !stringMember(a, "type", &type) ||
            !stringMember(a, "attribute", &kind) || attrib.size < 1 || attrib.size > 4)
            return false;
        attrib.type = Bundle3D::parseGLType(type);
        attrib.attribute = Bundle3D::parseAttribute(kind);
        attrib.sizeInBytes = attrib.size * 4;
        data->attributes.push_back(attrib);
    }
    data->attributeCount = static_cast<int32_t>(data->attributes.size());
    return true;
}

}  // namespace

bool Bundle3D::loadJson(const std::string& path) {
    clear();
    Data data = FileUtils::getInstance()->readBinaryFile(path);
    const std::size_t size = data.isEmpty() ? 0 : static_cast<std::size_t>(data.getSize());
    jsonText_.reset(new char[size + 1]);
    if (size) std::memcpy(jsonText_.get(), data.getBytes(), size);
    jsonText_[size] = '\0';
    jsonLength_ = size;
    rapidjson::Document& doc = json_->document;
    if (doc.ParseInsitu<rapidjson::kParseIterativeFlag>(jsonText_.get()).HasParseError() || !doc.IsObject()) {
        clear();
        return false;
    }
    const JValue* version = member(doc, "version");
    if (version && version->IsString()) {
        version_.assign(version->GetString(), version->GetStringLength());
    } else if (version && version->IsArray()) {
        version_ = "1.2";
    } else {
        clear();
        return false;
    }
    return true;
}

bool Bundle3D::loadMeshDatasJson(MeshDataList& meshes) {
    const rapidjson::Document& doc = json_->document;
    if (!doc.IsObject()) return false;
    if (version_ == "1.2" || version_ == "0.2") {
        const JValue* meshArray = arrayMember(doc, "mesh");
        if (!meshArray || meshArray->Empty()) return true;
        const JValue& mesh = (*meshArray)[0];
        auto data = std::make_unique<MeshData>();
        if (!readAttributes(mesh, data.get())) return false;
        const JValue* body = arrayMember(mesh, "body");
        if (!body || body->Empty()) return false;
        const JValue& b = (*body)[0];
        int32_t vertexSize = 0, indexNum = 0;
        const JValue* vertices = arrayMember(b, "vertices");
        const JValue* indices = arrayMember(b, "indices");
        if (!intMember(b, "vertexsize", &vertexSize) || !intMember(b, "indexnum", &indexNum) || !vertices ||
            !indices || vertexSize < 0 || indexNum < 0)
            return false;
        // Announced counts beyond the size of the text are refused rather than allocated.
        if (static_cast<std::size_t>(vertexSize) > jsonLength_ || static_cast<std::size_t>(indexNum) > jsonLength_)
            return false;
        data->vertices.assign(static_cast<std::size_t>(vertexSize), 0.0f);
        for (rapidjson::SizeType i = 0; i < vertices->Size() && i < static_cast<rapidjson::SizeType>(vertexSize); ++i) {
            if (!(*vertices)[i].IsNumber()) return false;
            data->vertices[i] = static_cast<float>((*vertices)[i].GetDouble());
        }
        data->vertexSizeInFloats = vertexSize;
        std::vector<uint16_t> group(static_cast<std::size_t>(indexNum), 0);
        for (rapidjson::SizeType i = 0; i < indices->Size() && i < static_cast<rapidjson::SizeType>(indexNum); ++i) {
            if (!(*indices)[i].IsInt()) return false;
            group[i] = static_cast<uint16_t>((*indices)[i].GetInt());
        }
        data->partBoxes.push_back(calculateAABB(data->vertices, data->getStride(), group));
        data->partIndices.push_back(std::move(group));
        meshes.meshes.push_back(data.release());
        return true;
    }
    const JValue* meshArray = arrayMember(doc, "meshes");
    if (!meshArray) return true;
    for (const JValue& mesh : meshArray->GetArray()) {
        auto data = std::make_unique<MeshData>();
        if (!readAttributes(mesh, data.get())) return false;
        const JValue* vertices = arrayMember(mesh, "vertices");
        if (!vertices) return false;
        data->vertices.reserve(vertices->Size());
        for (const JValue& v : vertices->GetArray()) {
            if (!v.IsNumber()) return false;
            data->vertices.push_back(static_cast<float>(v.GetDouble()));
        }
        data->vertexSizeInFloats = static_cast<int32_t>(data->vertices.size());
        const JValue* parts = arrayMember(mesh, "parts");
        if (!parts) return false;
        for (const JValue& part : parts->GetArray()) {
            std::string id;
            const JValue* indices = arrayMember(part, "indices");
            if (!stringMember(part, "id", &id) || !indices) return false;
            std::vector<uint16_t> group;
            group.reserve(indices->Size());
            for (const JValue& i : indices->GetArray()) {
                if (!i.IsInt()) return false;
                group.push_back(static_cast<uint16_t>(i.GetInt()));
            }
            AABB box;
            float v[6];
            if (readFloats(member(part, "aabb"), v, 6)) box.set(Vec3(v[0], v[1], v[2]), Vec3(v[3], v[4], v[5]));
            else box = calculateAABB(data->vertices, data->getStride(), group);
            data->partIds.push_back(id);
            data->partIndices.push_back(std::move(group));
            data->partBoxes.push_back(box);
            data->partCount = static_cast<int32_t>(data->partIndices.size());
        }
        meshes.meshes.push_back(data.release());
    }
    return true;
}

bool Bundle3D::loadMaterialsJson(MaterialDataList& materials) {
    const rapidjson::Document& doc = json_->document;
    if (!doc.IsObject()) return false;
    constexpr uint32_t kClampToEdge = 0x812F;
    if (version_ == "1.2") {
        const JValue* list = arrayMember(doc, "material");
        if (!list) return false;
        if (list->Empty()) return true;
        const JValue* base = arrayMember((*list)[0], "base");
        if (!base) return true;
        std::string name;
        if (base->Empty() || !stringMember((*base)[0], "filename", &name)) return false;
        MaterialData material;
        TextureData texture;
        texture.filename = texturePath(name);
        texture.usage = DIFFUSE;
        texture.wrapModeU = texture.wrapModeV = kClampToEdge;
        material.textures.push_back(texture);
        materials.materials.push_back(std::move(material));
        return true;
    }
    if (version_ == "0.2") {
        const JValue* list = arrayMember(doc, "material");
        if (!list) return false;
        MaterialData material;
        for (const JValue& entry : list->GetArray()) {
            std::string name;
            if (!stringMember(entry, "textures", &name)) return false;
            TextureData texture;
            texture.filename = texturePath(name);
            texture.usage = DIFFUSE;
            texture.wrapModeU = texture.wrapModeV = kClampToEdge;
            material.textures.push_back(texture);
        }
        materials.materials.push_back(std::move(material));
        return true;
    }
    const JValue* list = arrayMember(doc, "materials");
    if (!list) return false;
    for (const JValue& entry : list->GetArray()) {
        MaterialData material;
        if (!stringMember(entry, "id", &material.id)) return false;
        if (const JValue* textures = arrayMember(entry, "textures")) {
            for (const JValue& t : textures->GetArray()) {
                std::string name, usage, wrapU, wrapV;
                if (!stringMember(t, "filename", &name) || !stringMember(t, "type", &usage) ||
                    !stringMember(t, "wrapModeU", &wrapU) || !stringMember(t, "wrapModeV", &wrapV))
                    return false;
                TextureData texture;
                texture.filename = texturePath(name);
                texture.usage = parseTextureUsage(usage);
                texture.wrapModeU = parseGLType(wrapU);
                texture.wrapModeV = parseGLType(wrapV);
                material.textures.push_back(std::move(texture));
            }
        }
        materials.materials.push_back(std::move(material));
    }
    return true;
}

namespace {

NodeData* readNodeJson(const JValue& object, int depthLeft) {
    if (depthLeft <= 0) return nullptr;
    auto node = std::make_unique<NodeData>();
    if (!stringMember(object, "id", &node->id)) return nullptr;
    if (!readMatrix(member(object, "transform"), &node->transform)) return nullptr;
    if (const JValue* parts = arrayMember(object, "parts")) {
        for (const JValue& part : parts->GetArray()) {
            auto model = std::make_unique<ModelData>();
            if (!stringMember(part, "meshpartid", &model->meshPartId) ||
                !stringMember(part, "materialid", &model->materialId) || model->meshPartId.empty() ||
                model->materialId.empty())
                return nullptr;
            if (const JValue* bones = arrayMember(part, "bones")) {
                for (const JValue& bone : bones->GetArray()) {
                    std::string name;
                    Mat4 pose;
                    if (!stringMember(bone, "node", &name) || !readMatrix(member(bone, "transform"), &pose))
                        return nullptr;
                    model->bones.push_back(name);
                    model->inverseBindPoses.push_back(pose);
                }
            }
            node->models.push_back(model.release());
        }
    }
    if (const JValue* children = arrayMember(object, "children")) {
        for (const JValue& c : children->GetArray()) {
            NodeData* child = readNodeJson(c, depthLeft - 1);
            if (!child) return nullptr;
            node->children.push_back(child);
        }
    }
    return node.release();
}

void readSkinHierarchy(const JValue& object, SkinData* skin, int depthLeft) {
    Mat4 transform;
    readMatrix(member(object, "tansform"), &transform);
    std::string name;
    stringMember(object, "id", &name);
    const int32_t skinIndex = skin->skinBoneIndex(name);
    int32_t index;
    if (skinIndex >= 0) {
        skin->skinBoneOrigins[static_cast<std::size_t>(skinIndex)] = transform;
        index = skinIndex;
    } else {
        // Stored at the bone's own place, so origins stay paired with their names.
        skin->addNodeBoneName(name);
        index = skin->boneIndex(name);
        const auto nodePos = static_cast<std::size_t>(index) - skin->skinBoneNames.size();
        if (skin->nodeBoneOrigins.size() <= nodePos) skin->nodeBoneOrigins.resize(nodePos + 1, Mat4::IDENTITY);
        skin->nodeBoneOrigins[nodePos] = transform;
    }
    if (skin->rootBoneIndex == -1) skin->rootBoneIndex = index;
    const JValue* children = arrayMember(object, "children");
    if (!children || depthLeft <= 0) return;
    for (const JValue& child : children->GetArray()) {
        std::string childName;
        stringMember(child, "id", &childName);
        if (skin->skinBoneIndex(childName) < 0) skin->addNodeBoneName(childName);
        skin->boneChildren[index].push_back(skin->boneIndex(childName));
        readSkinHierarchy(child, skin, depthLeft - 1);
    }
}

}  // namespace

bool Bundle3D::loadNodesJson(NodeDataList& nodes) {
    const rapidjson::Document& doc = json_->document;
    const JValue* list = arrayMember(doc, "nodes");
    if (!list) return true;
    bool allRead = true;
    for (const JValue& object : list->GetArray()) {
        NodeData* node = readNodeJson(object, kMaxNodeDepth);
        if (!node) {
            allRead = false;
            continue;
        }
        const JValue* skeleton = member(object, "skeleton");
        (skeleton && skeleton->IsBool() && skeleton->GetBool() ? nodes.skeleton : nodes.nodes).push_back(node);
    }
    return allRead;
}

bool Bundle3D::loadSkinJson(SkinData* skin) {
    const rapidjson::Document& doc = json_->document;
    const JValue* list = arrayMember(doc, "skin");
    if (!list || list->Empty()) return false;
    const JValue* bones = arrayMember((*list)[0], "bones");
    if (!bones) return false;
    for (const JValue& bone : bones->GetArray()) {
        std::string name;
        Mat4 pose;
        if (!stringMember(bone, "node", &name) || !readMatrix(member(bone, "bindshape"), &pose)) return false;
        skin->addSkinBoneName(name);
        skin->inverseBindPoses.push_back(pose);
    }
    skin->skinBoneOrigins.assign(skin->skinBoneNames.size(), Mat4::IDENTITY);
    // Without the hierarchy element there are no bone links; the skin bones alone are kept.
    if (list->Size() < 2 || !(*list)[1].IsObject()) return true;
    readSkinHierarchy((*list)[1], skin, 512);
    return true;
}

bool Bundle3D::loadAnimationJson(const std::string& name, Animation3DData* data) {
    const rapidjson::Document& doc = json_->document;
    const char* key = (version_ == "1.2" || version_ == "0.2") ? "animation" : "animations";
    const JValue* list = arrayMember(doc, key);
    if (!list || list->Empty()) return false;
    const JValue* chosen = nullptr;
    if (name.empty()) {
        chosen = &(*list)[0];
    } else {
        for (const JValue& a : list->GetArray()) {
            std::string id;
            if (stringMember(a, "id", &id) && id == name) chosen = &a;
        }
    }
    if (!chosen) return false;
    const JValue* bones = arrayMember(*chosen, "bones");
    if (!numberMember(*chosen, "length", &data->totalTime) || !bones) {
        data->reset();
        return false;
    }
    for (const JValue& bone : bones->GetArray()) {
        std::string boneId;
        if (!stringMember(bone, "boneId", &boneId)) {
            data->reset();
            return false;
        }
        const JValue* keyframes = arrayMember(bone, "keyframes");
        if (!keyframes) continue;
        auto& translations = data->translationKeys[boneId];
        auto& rotations = data->rotationKeys[boneId];
        auto& scales = data->scaleKeys[boneId];
        translations.reserve(keyframes->Size());
        rotations.reserve(keyframes->Size());
        scales.reserve(keyframes->Size());
        for (const JValue& frame : keyframes->GetArray()) {
            float time = 0.0f;
            if (!numberMember(frame, "keytime", &time)) {
                data->reset();
                return false;
            }
            float v[4];
            if (readFloats(member(frame, "translation"), v, 3)) translations.push_back({time, Vec3(v)});
            if (readFloats(member(frame, "rotation"), v, 4)) rotations.push_back({time, Quaternion(v[0], v[1], v[2], v[3])});
            if (readFloats(member(frame, "scale"), v, 3)) scales.push_back({time, Vec3(v)});
        }
    }
    return true;
}

}  // namespace sg
