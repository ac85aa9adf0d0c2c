#pragma once
// Notes of 3D models; each carries the model it is about.

namespace Vrn {

class Model3D;

// A load of the model has completed.
struct Model3DLoadedNote {
    Model3D* m_model = nullptr;
};

// A loaded model has switched to another level of detail.
struct Model3DLODUpdated {
    Model3D* m_model = nullptr;
};

}  // namespace Vrn
