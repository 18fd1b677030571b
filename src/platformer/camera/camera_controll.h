// A stand-alone camera rig that frames a set of targets: it keeps its own x, eases its height to
// the targets' average and its camera's size to fit them all with a margin.
#pragma once
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"

namespace vx {
class Camera;
}

class cameraControll : public vx::Component {
 public:
  VX_TYPE_NAME("cameraControll")
  std::vector<vx::ObjectRef> m_Targets;
  vx::ObjectRef m_Camera;  // an object with a Camera, usually a child of the rig
  float m_DampTime = 0.2f;
  float m_ScreenEdgeBuffer = 4;
  float m_MinSize = 6.5f;

  void Fields(vx::FieldVisitor& f) override {
    f("m_Targets", m_Targets);
    f("m_Camera", m_Camera);
    f("m_DampTime", m_DampTime);
    f("m_ScreenEdgeBuffer", m_ScreenEdgeBuffer);
    f("m_MinSize", m_MinSize);
  }
  // Every physics step: eases toward the framed position and size.
  void FixedUpdate() override;
  // Jumps to the framed position and size at once.
  void SetStartPositionAndSize();

 private:
  vx::Vec2 DesiredPosition() const;
  float RequiredSize(vx::Vec2 desired) const;
  vx::Camera* Cam() const;
  vx::Vec2 moveVelocity_{0, 0};
  float zoomSpeed_ = 0;
};
