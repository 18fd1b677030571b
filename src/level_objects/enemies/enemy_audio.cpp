#include "level_objects/enemies/enemy_audio.h"

#include <algorithm>
#include <cmath>

#include "level_objects/enemies/enemy_control.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

VX_REGISTER_COMPONENT(EnemyAudio)

void EnemyAudio::Awake() {
  source = GetComponent<vx::AudioSource>();
  enemyControl = GetComponent<EnemyControl>();
  // Room for the longest clip name now, so that starting a clip in play copies into kept space.
  size_t room = std::max({EnemyScreaming.size(), EnemyTrembling.size(), EnemyTremblingNew.size()});
  lastClip.reserve(room);
  if (source) source->clip.reserve(room);
}

void EnemyAudio::Play(bool scream) {
  isScream = scream;
  if (scream || !source) return;
  source->clip = EnemyTremblingNew;
  source->SetLoop(true);
  source->Play();
  lastClip = EnemyTremblingNew;
}

void EnemyAudio::Stop() {
  if (source) source->Stop();
}

void EnemyAudio::Update() {
  if (!isScream || isHasPlaySound) return;
  vx::Camera* cam = vx::Camera::main();
  if (!cam) return;
  // In view as the frame shows it, whatever the window's shape.
  vx::Vec2 half = vx::Engine::Current().render().ViewHalfExtents();
  vx::Vec2 d = transform().position() - cam->transform().position();
  if (std::fabs(d.x) > half.x || std::fabs(d.y) > half.y) return;
  isHasPlaySound = true;
  if (source) source->PlayOneShot(EnemyScreaming);
  lastClip = EnemyScreaming;
}
