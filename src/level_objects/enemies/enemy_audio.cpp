#include "level_objects/enemies/enemy_audio.h"

#include <cmath>

#include "level_objects/enemies/enemy_control.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/camera.h"

VX_REGISTER_COMPONENT(EnemyAudio)

void EnemyAudio::Awake() {
  source = GetComponent<vx::AudioSource>();
  enemyControl = GetComponent<EnemyControl>();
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
  const auto& o = vx::Engine::Current().options();
  float halfH = cam->orthographicSize, halfW = halfH * float(o.width) / float(o.height);
  vx::Vec2 d = transform().position() - cam->transform().position();
  if (std::fabs(d.x) > halfW || std::fabs(d.y) > halfH) return;
  isHasPlaySound = true;
  if (source) source->PlayOneShot(EnemyScreaming);
  lastClip = EnemyScreaming;
}
