// Wavefront OBJ files imported into model records, or refused.

#include <string>

#include "3d/Bundle3D.h"
#include "support/FuzzSupport.h"
#include "support/ScenePool.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Vrn::Fuzz::writeScratchFile("model.obj", data, size);
    Vrn::Fuzz::refusalIsAnAnswer([&] {
        sg::MeshDataList meshes;
        sg::MaterialDataList materials;
        sg::NodeDataList nodes;
        (void)sg::Bundle3D::loadObj(meshes, materials, nodes, path);
    });
    Vrn::Fuzz::drainReleasePool();
    return 0;
}
