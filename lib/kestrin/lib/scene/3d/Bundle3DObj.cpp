// Wavefront OBJ models imported into the 3D model records.
#include <cstdio>

#include "3d/Bundle3D.h"
#include "3d/ObjLoader.h"

namespace sg {

bool Bundle3D::loadObj(MeshDataList& meshes, MaterialDataList& materials, NodeDataList& nodes,
                       const std::string& fullPath, const char* materialBasePath) {
    meshes.reset();
    materials.reset();
    nodes.reset();
    std::string basePath;
    if (materialBasePath) {
        basePath = materialBasePath;
    } else {
        const std::size_t slash = fullPath.find_last_of("\\/");
        if (slash != std::string::npos) basePath = fullPath.substr(0, slash + 1);
    }
    ObjModel model;
    if (!loadObjModel(model, fullPath, basePath.c_str()).empty()) return false;

    constexpr uint32_t kGLFloat = 0x1406;
    auto* mesh = new MeshData();
    meshes.meshes.push_back(mesh);
    const bool hasNormals = !model.normals.empty();
    const bool hasTexCoords = !model.texCoords.empty();
    if (!model.positions.empty()) mesh->attributes.push_back({3, kGLFloat, 0, 12});
    if (hasNormals) mesh->attributes.push_back({3, kGLFloat, 6, 12});
    if (hasTexCoords) mesh->attributes.push_back({2, kGLFloat, 2, 8});

    // Vertices without a normal or texture coordinate of their own (the file gave them to some
    // corners only) take zeros rather than reading past the lists.
    auto component = [](const std::vector<float>& list, std::size_t index) {
        return index < list.size() ? list[index] : 0.0f;
    };
    const std::size_t vertexCount = model.positions.size() / 3;
    for (std::size_t n = 0; n < vertexCount; ++n) {
        for (std::size_t c = 0; c < 3; ++c) mesh->vertices.push_back(model.positions[3 * n + c]);
        if (hasNormals)
            for (std::size_t c = 0; c < 3; ++c) mesh->vertices.push_back(component(model.normals, 3 * n + c));
        if (hasTexCoords)
            for (std::size_t c = 0; c < 2; ++c) mesh->vertices.push_back(component(model.texCoords, 2 * n + c));
    }

    const std::size_t slash = fullPath.rfind('/');
    const std::string textureDirectory = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
    const int32_t stride = mesh->getStride();
    int number = 0;
    for (const ObjShape& shape : model.shapes) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", number++);
        MaterialData material;
        material.id = text;
        TextureData texture;
        const std::string& diffuse = shape.material.diffuseTexture;
        texture.filename = diffuse.empty() ? std::string() : textureDirectory + diffuse;
        texture.usage = DIFFUSE;
        texture.wrapModeU = texture.wrapModeV = 0x812F;
        material.textures.push_back(texture);
        materials.materials.push_back(std::move(material));

        mesh->partIndices.push_back(shape.indices);
        mesh->partBoxes.push_back(calculateAABB(mesh->vertices, stride, shape.indices));
        mesh->partIds.push_back(text);

        auto* node = new NodeData();
        node->id = shape.name;
        auto* part = new ModelData();
        part->meshPartId = text;
        part->materialId = text;
        node->models.push_back(part);
        nodes.nodes.push_back(node);
    }
    return true;
}

}  // namespace sg
