#pragma once
// Asks a camera to render depth. Our renderer always keeps depth and has no separate
// depth-texture mode, so beyond finding its camera (the one set, else the one on this object)
// there is nothing to switch; the component stays so templates that carry it keep loading.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Camera;
}

namespace bw {

class EnableDepthBuffer : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("m_camera", &EnableDepthBuffer::m_camera);
    }

    void onUpdate() override;

private:
    eng::Ref<eng::Camera> m_camera;
};

}  // namespace bw
