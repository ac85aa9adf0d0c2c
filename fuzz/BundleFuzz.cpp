// 3D bundles (binary or JSON text, by KESTRIN_FUZZ_BUNDLE_EXTENSION): every section of a loaded
// bundle is read or refused, within the bytes the file has.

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
    const std::string path = Vrn::Fuzz::writeScratchFile("model" KESTRIN_FUZZ_BUNDLE_EXTENSION, data, size);
    Vrn::Fuzz::refusalIsAnAnswer([&] {
        sg::Bundle3D bundle;
        if (bundle.load(path)) {
            sg::MeshDataList meshes;
            sg::MaterialDataList materials;
            sg::NodeDataList nodes;
            sg::SkinData skin;
            (void)bundle.loadMeshDatas(meshes);
            (void)bundle.loadMaterials(materials);
            (void)bundle.loadNodes(nodes);
            (void)bundle.loadSkinData("", &skin);
            sg::Animation3DData animation;
            (void)bundle.loadAnimationData("", &animation);
            for (const sg::Bundle3D::Reference& reference : bundle.getReferences()) {
                if (reference.type != sg::Bundle3D::ANIMATIONS) continue;
                sg::Animation3DData named;
                (void)bundle.loadAnimationData(reference.id, &named);
            }
        }
    });
    Vrn::Fuzz::drainReleasePool();
    return 0;
}
