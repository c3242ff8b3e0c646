#include "game/effects/enable_depth_buffer.h"

#include "engine/render/camera.h"

namespace bw {

BW_REGISTER_COMPONENT(EnableDepthBuffer);

void EnableDepthBuffer::onUpdate() {
    if (!m_camera) m_camera = getComponent<eng::Camera>();
    // Depth is always rendered: no mode to switch on the camera found.
}

}  // namespace bw
