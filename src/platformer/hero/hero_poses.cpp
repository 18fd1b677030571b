/*
 * Turns an animation name and a phase into a stick figure pose. The poses sit in one table of key
 * lists, built on the first lookup and unchanged afterwards, with phases running from 0 at the
 * start of a clip to 1 at its end. Keys drops the magnet suffix from a name and finds its list,
 * and Sample hands that list with the phase to the shared sampler. Cyclic clips repeat their first
 * pose at phase 1 so that the seam does not show, while one-way clips end in a pose of their own.
 */
#include "platformer/hero/hero_poses.h"

#include <map>
#include <string>

#include "platformer/hero/character_state.h"

namespace HeroPoses {

namespace {
using P = vx::StickPose;
using vx::StickPoseKey;
using Keys_ = std::vector<StickPoseKey>;

// Run legs and arms at the four beats of a stride; the sword run keeps its front arm still.
Keys_ RunCycle(float lean, bool swordArm) {
  // Beat a is the widest stride: front leg at 35, back leg at -35, and the arms opposed to the
  // legs at -40 and 40.
  P a{.lean = lean, .armF1 = -40, .armF2 = 60, .armB1 = 40, .armB2 = 60,
      .legF1 = 35, .legF2 = -10, .legB1 = -35, .legB2 = -60};
  // Passing beat: both upper arms are at 0, the back leg is folded to -90 and the body is raised
  // by 0.04.
  P b{.lift = 0.04f, .lean = lean, .armF1 = 0, .armF2 = 70, .armB1 = 0, .armB2 = 70,
      .legF1 = 0, .legF2 = -20, .legB1 = 10, .legB2 = -90};
  // The second half of the stride is the first with front and back limbs exchanged: c takes a's
  // back leg (-35, -60) for its front leg, and d does the same with b. A change to one beat needs
  // the same change in its partner, or the run limps.
  P c{.lean = lean, .armF1 = 40, .armF2 = 60, .armB1 = -40, .armB2 = 60,
      .legF1 = -35, .legF2 = -60, .legB1 = 35, .legB2 = -10};
  P d{.lift = 0.04f, .lean = lean, .armF1 = 0, .armF2 = 70, .armB1 = 0, .armB2 = 70,
      .legF1 = 10, .legF2 = -90, .legB1 = 0, .legB2 = -20};
  // The override must come before the return, which copies the four poses into the key list. The
  // back arm is left alone and still swings from 40 to -40.
  if (swordArm)
    for (P* p : {&a, &b, &c, &d}) {
      p->armF1 = 70;
      p->armF2 = 20;
    }
  // Beat a appears twice, at 0 and at 1, which closes the cycle without going through Loop.
  return {{0, a}, {0.25f, b}, {0.5f, c}, {0.75f, d}, {1, a}};
}

// Closes a cyclic clip by adding the first pose again at phase 1. Two keys at 0 and 0.5 become
// three at 0, 0.5 and 1, so the second half leads back to the start. The list must hold at least
// one key, since front() on an empty vector is undefined, and the given phases should ascend and
// stay below 1.
Keys_ Loop(std::initializer_list<StickPoseKey> keys) {
  Keys_ k(keys);
  // The new key is a finished temporary before the vector grows, so reading front() here does not
  // depend on the old storage.
  k.push_back({1, k.front().pose});
  return k;
}

// The table is a function-local static: the lambda fills it once, on the first call, and later
// calls get the same map. The std::less<> comparator lets a string_view be looked up without
// building a std::string. Entries are written with operator[], so two states sharing one name
// would leave just the later list.
const std::map<std::string, Keys_, std::less<>>& Table() {
  static const std::map<std::string, Keys_, std::less<>> table = [] {
    std::map<std::string, Keys_, std::less<>> t;
    // Members left out of a P{...} take the defaults of the pose type, not the values of the
    // previous key. A trait that should last through a clip, such as shut eyes, has to be repeated
    // in each key. Designated initializers must also follow the declaration order of the members.
    const P rest{};
    // --- moving about ---
    t[CharacterState::Idle] = Loop({{0, P{}},
                      {0.5f, P{.lean = 2, .squash = 0.97f, .head = -3, .armF1 = 12, .armF2 = 14, .armB1 = -12,
                               .armB2 = 14}}});
    // Starts and ends at rest, so it needs no Loop. The keys at 0.3 and 0.7 are nearly alike,
    // which holds the stretch for about 40 percent of the clip.
    t[CharacterState::Idle2] = {{0, rest},
                  {0.3f, P{.lean = -8, .squash = 1.04f, .armF1 = 170, .armF2 = 0, .armB1 = 165, .armB2 = 0,
                           .legF1 = 3, .legB1 = -3}},
                  {0.7f, P{.lean = -12, .squash = 1.05f, .head = -10, .armF1 = 175, .armF2 = -10, .armB1 = 170,
                           .armB2 = -10, .legF1 = 3, .legB1 = -3, .eyesShut = 1}},
                  {1, rest}};
    // The number is the forward lean applied to the four beats; the sword run leans further, 18
    // against 12.
    t[CharacterState::Run] = RunCycle(12, false);
    t[CharacterState::RunSword] = RunCycle(18, true);
    // One-way: it ends at lift 0.35 with the arms at 155 and 145, close to the first key of AirOn
    // (lift 0.3, arms 160 and 150), so a change between the two shows little jump.
    t[CharacterState::JumpUp] = {{0, P{.squash = 0.9f, .armF1 = -30, .armB1 = -40, .legF1 = 20, .legF2 = -40, .legB1 = 10,
                          .legB2 = -40}},
                    {0.4f, P{.lift = 0.25f, .lean = 5, .armF1 = 150, .armF2 = 10, .armB1 = 140, .armB2 = 10,
                             .legF1 = 70, .legF2 = -110, .legB1 = 55, .legB2 = -100}},
                    {1, P{.lift = 0.35f, .lean = 5, .armF1 = 155, .armF2 = 10, .armB1 = 145, .armB2 = 10,
                          .legF1 = 75, .legF2 = -115, .legB1 = 60, .legB2 = -105}}};
    // The squash of 0.78 at 0.4 is the landing dip, and the last key returns to the default pose.
    t[CharacterState::JumpDown] = {{0, P{.lift = 0.1f, .armF1 = 100, .armB1 = 80, .legF1 = 15, .legB1 = -10}},
                      {0.4f, P{.lean = 15, .squash = 0.78f, .armF1 = 70, .armF2 = 20, .armB1 = 60, .armB2 = 20,
                               .legF1 = 40, .legF2 = -80, .legB1 = 30, .legB2 = -80}},
                      {1, rest}};
    // The arms move against each other, the front from 160 to 140 while the back goes from 150 to
    // 170, and the lift changes by just 0.02.
    t[CharacterState::AirOn] = Loop({{0, P{.lift = 0.3f, .armF1 = 160, .armF2 = -20, .armB1 = 150, .armB2 = -20, .legF1 = 10,
                              .legF2 = -20, .legB1 = -10, .legB2 = -30}},
                        {0.5f, P{.lift = 0.32f, .armF1 = 140, .armF2 = -30, .armB1 = 170, .armB2 = -10,
                                 .legF1 = -5, .legF2 = -35, .legB1 = 5, .legB2 = -15}}});
    t[CharacterState::AirOff] = {{0, P{.lift = 0.05f, .armF1 = 120, .armB1 = 110, .legF1 = 10, .legB1 = -10}},
                    {0.5f, P{.lean = 10, .squash = 0.88f, .armF1 = 60, .armF2 = 30, .armB1 = 50, .armB2 = 30,
                             .legF1 = 25, .legF2 = -50, .legB1 = 20, .legB2 = -50}},
                    {1, P{.armF1 = 20, .armB1 = -5}}};
    // Spin reaches 45 at 0.4 and 90 at the end with no way back, so the clip finishes toppled. The
    // eyes are shut in the last two keys and open in the first.
    t[CharacterState::die] = {{0, P{.head = 10}},
                {0.4f, P{.spin = 45, .head = -15, .armF1 = 120, .armB1 = 100, .legF1 = 30, .legB1 = 10,
                         .eyesShut = 1}},
                {1, P{.spin = 90, .head = -5, .armF1 = 160, .armF2 = 0, .armB1 = 200, .armB2 = 0, .legF1 = 10,
                      .legB1 = -5, .eyesShut = 1}}};
    // The lean stays near 30 and the arms near 80 in both keys, so the legs carry the motion: the
    // front goes from 20 to -30 as the back goes from -40 to 10.
    t[CharacterState::Push] = Loop({{0, P{.lean = 30, .armF1 = 85, .armF2 = 5, .armB1 = 80, .armB2 = 10, .legF1 = 20,
                            .legF2 = -30, .legB1 = -40, .legB2 = -10}},
                      {0.5f, P{.lean = 32, .armF1 = 80, .armF2 = 10, .armB1 = 85, .armB2 = 5, .legF1 = -30,
                               .legF2 = -20, .legB1 = 10, .legB2 = -60}}});
    // Most of the bend is reached at 0.5 (lean 50); the second half only settles to 55, and the
    // clip ends bent down.
    t[CharacterState::Bamnut] = {{0, rest},
                  {0.5f, P{.lean = 50, .squash = 0.95f, .head = 15, .armF1 = 25, .armF2 = 0, .armB1 = -20,
                           .armB2 = 30, .legF1 = 25, .legF2 = -40, .legB1 = -10, .legB2 = -30}},
                  {1, P{.lean = 55, .squash = 0.93f, .head = 15, .armF1 = 15, .armF2 = 0, .armB1 = -20, .armB2 = 30,
                        .legF1 = 30, .legF2 = -45, .legB1 = -10, .legB2 = -30}}};
    // --- entrance, door and victory ---
    t[CharacterState::Wins] = {{0, P{.squash = 0.85f, .armF1 = -20, .armB1 = -30, .legF1 = 25, .legF2 = -50, .legB1 = 15,
                        .legB2 = -50}},
                  {0.45f, P{.lift = 0.5f, .armF1 = 150, .armF2 = 0, .armB1 = -150, .armB2 = 0, .legF1 = 20,
                            .legF2 = -60, .legB1 = -20, .legB2 = -60}},
                  {1, P{.lift = 0.7f, .armF1 = 155, .armF2 = 0, .armB1 = -155, .armB2 = 0, .legF1 = 15,
                        .legF2 = -40, .legB1 = -15, .legB2 = -40}}};
    // Starts at lift -0.9, below the normal height, rises to -0.1 by 0.6, passes slightly above at
    // 0.1 and then settles at rest.
    t[CharacterState::Wins2] = {{0, P{.lift = -0.9f, .squash = 1.05f, .armF1 = 170, .armF2 = 0, .armB1 = -170, .armB2 = 0}},
                  {0.6f, P{.lift = -0.1f, .squash = 1.05f, .armF1 = 170, .armF2 = 0, .armB1 = -170, .armB2 = 0}},
                  {0.8f, P{.lift = 0.1f, .armF1 = 130, .armF2 = 0, .armB1 = -130, .armB2 = 0, .legF1 = 10,
                           .legF2 = -30, .legB1 = -10, .legB2 = -30}},
                  {1, rest}};
    // face = 0 stands in both keys, because a key without it would fall back to the default face
    // halfway through the loop.
    t[CharacterState::Doors[0]] = Loop({{0, P{.armF1 = 4, .armF2 = 0, .armB1 = -4, .armB2 = 0, .legF1 = 1, .legB1 = -1, .face = 0}},
                        {0.5f, P{.shift = 0.02f, .head = 6, .armF1 = 15, .armF2 = 5, .armB1 = 5, .armB2 = 5,
                                 .legF1 = 2, .legB1 = 0, .face = 0}}});
    // Four beats in which the arms trade places: the front goes from 170 to -10 while the back
    // goes from -10 to 170, with both near the middle and the body raised by 0.05 at the quarters.
    t[CharacterState::Dances[0]] = Loop({{0, P{.armF1 = 170, .armF2 = -20, .armB1 = -10, .armB2 = 40, .legF1 = 10, .legB1 = -10}},
                         {0.25f, P{.lift = 0.05f, .armF1 = 90, .armF2 = 10, .armB1 = 80, .armB2 = 10}},
                         {0.5f, P{.lean = -5, .armF1 = -10, .armF2 = 40, .armB1 = 170, .armB2 = -20,
                                  .legF1 = 10, .legB1 = -10}},
                         {0.75f, P{.lift = 0.05f, .armF1 = 80, .armF2 = 10, .armB1 = 90, .armB2 = 10}}});
    // Shift and lean have opposite signs in each key, 0.05 with -10 and then -0.05 with 10. The
    // upper arms stay at 90 and -90 while the forearms change sign.
    t[CharacterState::Dances[1]] = Loop({{0, P{.shift = 0.05f, .lean = -10, .armF1 = 90, .armF2 = 40, .armB1 = -90, .armB2 = -40,
                               .legF1 = 15, .legB1 = -15}},
                         {0.5f, P{.shift = -0.05f, .lean = 10, .armF1 = 90, .armF2 = -40, .armB1 = -90, .armB2 = 40,
                                  .legF1 = 15, .legB1 = -15}}});
    // Arms and legs open together, from 20 to 160 and from 3 to 30, as the body rises by 0.15.
    t[CharacterState::Dances[2]] = Loop({{0, P{.armF1 = 20, .armF2 = 0, .armB1 = -20, .armB2 = 0, .legF1 = 3, .legB1 = -3}},
                         {0.5f, P{.lift = 0.15f, .armF1 = 160, .armF2 = 0, .armB1 = -160, .armB2 = 0, .legF1 = 30,
                                  .legB1 = -30}}});
    // The second key mirrors the first: the arms 140 and -30 become 30 and -140, and the two legs
    // exchange their angles.
    t[CharacterState::Dances[3]] = Loop({{0, P{.lean = -5, .armF1 = 140, .armF2 = 0, .armB1 = -30, .armB2 = -20, .legF1 = 25,
                               .legF2 = -20, .legB1 = -5}},
                         {0.5f, P{.lean = 8, .armF1 = 30, .armF2 = 0, .armB1 = -140, .armB2 = 0, .legF1 = -5,
                                  .legB1 = 25, .legB2 = -20}}});
    // Alternates a crouch with folded limbs, squash 0.85, and a nearly upright stance with the
    // forearms stretched out at 0.
    t[CharacterState::Dances[4]] = Loop({{0, P{.squash = 0.85f, .armF1 = 90, .armF2 = 90, .armB1 = 90, .armB2 = 90, .legF1 = 50,
                               .legF2 = -90, .legB1 = 40, .legB2 = -90}},
                         {0.5f, P{.armF1 = 90, .armF2 = 0, .armB1 = 90, .armB2 = 0, .legF1 = 10, .legF2 = -10,
                                  .legB1 = 0, .legB2 = -10}}});
    // The kicks alternate: the front leg is at 90 while the body leans back by 15, then the back
    // leg is at -70 while it leans forward by 15.
    t[CharacterState::Dances[5]] = Loop({{0, P{.lean = -15, .armF1 = 60, .armF2 = 90, .armB1 = -60, .armB2 = 60, .legF1 = 90,
                               .legF2 = 0, .legB1 = -5}},
                         {0.5f, P{.lean = 15, .armF1 = 120, .armF2 = -30, .armB1 = -30, .armB2 = 20, .legF1 = 0,
                                  .legF2 = 0, .legB1 = -70, .legB2 = -40}}});
    // --- swords and fights ---
    t[CharacterState::Attack[0]] = {{0, P{.lean = -10, .armF1 = 170, .armF2 = 20, .armB1 = -20, .legF1 = 20, .legB1 = -20}},
                   {0.4f, P{.lean = 25, .armF1 = 60, .armF2 = 0, .armB1 = -40, .legF1 = 40, .legF2 = -40,
                            .legB1 = -30}},
                   {1, P{.lean = 15, .armF1 = 40, .armF2 = 10, .armB1 = -30, .legF1 = 35, .legF2 = -35,
                         .legB1 = -30}}};
    // The opposite direction to the first attack: the arm rises from -60 through 100 to 120.
    t[CharacterState::Attack[1]] = {{0, P{.lean = 5, .armF1 = -60, .armF2 = 30, .armB1 = 20, .legF1 = 20, .legB1 = -25}},
                    {0.5f, P{.lean = 20, .armF1 = 100, .armF2 = 0, .armB1 = -30, .legF1 = 35, .legF2 = -30,
                             .legB1 = -35}},
                    {1, P{.lean = 15, .armF1 = 120, .armF2 = 10, .armB1 = -30, .legF1 = 35, .legF2 = -30,
                          .legB1 = -35}}};
    // A thrust: the forearm unfolds from 100 to 0 while the body shifts forward by 0.1. The last
    // key differs by about 2 degrees, so the second half is almost a hold.
    t[CharacterState::Attack[2]] = {{0, P{.armF1 = 60, .armF2 = 100, .armB1 = -20, .legF1 = 10, .legB1 = -10}},
                    {0.5f, P{.shift = 0.1f, .lean = 30, .armF1 = 90, .armF2 = 0, .armB1 = -50, .armB2 = 20,
                             .legF1 = 60, .legF2 = -50, .legB1 = -45, .legB2 = 0}},
                    {1, P{.shift = 0.1f, .lean = 28, .armF1 = 88, .armF2 = 0, .armB1 = -50, .armB2 = 20,
                          .legF1 = 60, .legF2 = -50, .legB1 = -45, .legB2 = 0}}};
    // Both arms strike together, from 175 down to 80 and 75, with the lean swinging from -15 to
    // 40.
    t[CharacterState::BossAttack[0]] = {{0, P{.lift = 0.05f, .lean = -15, .armF1 = 175, .armF2 = 0, .armB1 = 175, .armB2 = 0}},
                     {0.5f, P{.lean = 40, .squash = 0.92f, .armF1 = 80, .armF2 = 0, .armB1 = 75, .armB2 = 0,
                              .legF1 = 40, .legF2 = -60, .legB1 = -20, .legB2 = -30}},
                     {1, P{.lean = 38, .squash = 0.94f, .armF1 = 70, .armF2 = 0, .armB1 = 65, .armB2 = 0,
                           .legF1 = 40, .legF2 = -60, .legB1 = -20, .legB2 = -30}}};
    // Rises out of a crouch: lean goes from 20 to -10 and the front arm from 10 to 160.
    t[CharacterState::BossAttack[1]] = {{0, P{.lean = 20, .squash = 0.9f, .armF1 = 10, .armF2 = 60, .armB1 = -30, .legF1 = 30,
                           .legF2 = -50, .legB1 = -20, .legB2 = -30}},
                     {0.5f, P{.lift = 0.1f, .lean = -10, .armF1 = 160, .armF2 = 20, .armB1 = -40, .legF1 = 5,
                              .legB1 = -10}},
                     {1, P{.lift = 0.02f, .lean = -5, .armF1 = 150, .armF2 = 20, .armB1 = -30, .legF1 = 10,
                           .legB1 = -10}}};
    // The blow comes from the front leg, which goes from -20 to 95 and sinks to 80. The back leg
    // is not named in these keys and keeps its default.
    t[CharacterState::BossAttack[2]] = {{0, P{.lean = 5, .armF1 = 60, .armF2 = 80, .armB1 = -40, .armB2 = 60, .legF1 = -20,
                           .legF2 = -60}},
                     {0.5f, P{.lean = -20, .armF1 = -30, .armF2 = 40, .armB1 = 60, .armB2 = 60, .legF1 = 95,
                              .legF2 = 0}},
                     {1, P{.lean = -15, .armF1 = -20, .armF2 = 40, .armB1 = 50, .armB2 = 60, .legF1 = 80,
                           .legF2 = -10}}};
    // The leg angles are identical in both keys, so the stance stays planted while lean and squash
    // breathe by 2 and 0.02.
    t[CharacterState::IdleSword] = Loop({{0, P{.lean = 8, .squash = 0.96f, .armF1 = 55, .armF2 = 50, .armB1 = -30, .armB2 = 40,
                                  .legF1 = 25, .legF2 = -15, .legB1 = -25, .legB2 = -10}},
                            {0.5f, P{.lean = 10, .squash = 0.94f, .armF1 = 60, .armF2 = 55, .armB1 = -30,
                                     .armB2 = 40, .legF1 = 25, .legF2 = -15, .legB1 = -25, .legB2 = -10}}});
    // Unlike JumpUp, this one peaks at lift 0.4 and is already coming down, at 0.2, when it ends.
    t[CharacterState::Jump] = {{0, P{.squash = 0.88f, .armF1 = -40, .armB1 = -50, .legF1 = 30, .legF2 = -60, .legB1 = 20,
                       .legB2 = -60}},
                 {0.4f, P{.lift = 0.4f, .armF1 = 120, .armF2 = 30, .armB1 = 100, .armB2 = 30, .legF1 = 40,
                          .legF2 = -70, .legB1 = -30, .legB2 = -40}},
                 {1, P{.lift = 0.2f, .armF1 = 90, .armF2 = 10, .armB1 = 80, .armB2 = 10, .legF1 = 15, .legF2 = -20,
                       .legB1 = -5, .legB2 = -20}}};
    // The eyes shut only in the last key, as the figure sinks to squash 0.88 with its legs folded
    // to -100 and -90.
    t[CharacterState::Lose] = {{0, rest},
                 {0.6f, P{.lean = 30, .squash = 0.92f, .head = 25, .armF1 = -5, .armF2 = 5, .armB1 = -15, .armB2 = 5,
                          .legF1 = 20, .legF2 = -30, .legB1 = 5, .legB2 = -30}},
                 {1, P{.lean = 40, .squash = 0.88f, .head = 30, .armF1 = 0, .armF2 = 5, .armB1 = -10, .armB2 = 5,
                       .legF1 = 80, .legF2 = -100, .legB1 = -10, .legB2 = -90, .eyesShut = 1}}};
    t[CharacterState::WinSword[0]] = Loop({{0, P{.lean = -5, .armF1 = 175, .armF2 = 0, .armB1 = -40, .armB2 = 80, .legF1 = 15,
                                   .legB1 = -15}},
                             {0.5f, P{.lift = 0.06f, .lean = -8, .armF1 = 165, .armF2 = 10, .armB1 = -40, .armB2 = 80,
                                      .legF1 = 15, .legB1 = -15}}});
    // The front arm counts on past a full circle, 90, 180, 270, 360, 450, so each step is +90.
    // Loop cannot be used here: it would put 90 at phase 1, and the last quarter would turn back
    // from 360 to 90 instead of finishing the circle.
    t[CharacterState::WinSword[1]] = {{0, P{.armF1 = 90, .armF2 = 0, .armB1 = -30, .armB2 = 60, .legF1 = 15, .legB1 = -15}},
                        {0.25f, P{.lift = 0.1f, .armF1 = 180, .armF2 = 0, .armB1 = -30, .armB2 = 60, .legF1 = 25,
                                  .legF2 = -30, .legB1 = -5, .legB2 = -30}},
                        {0.5f, P{.armF1 = 270, .armF2 = 0, .armB1 = -30, .armB2 = 60, .legF1 = 15, .legB1 = -15}},
                        {0.75f, P{.lift = 0.1f, .armF1 = 360, .armF2 = 0, .armB1 = -30, .armB2 = 60, .legF1 = 25,
                                  .legF2 = -30, .legB1 = -5, .legB2 = -30}},
                        // One full turn of the blade: the loop seam is the same pose.
                        {1, P{.armF1 = 450, .armF2 = 0, .armB1 = -30, .armB2 = 60, .legF1 = 15, .legB1 = -15}}};
    // Only the lean, the head and the front arm change; the shared values, shut eyes included, are
    // written in both keys.
    t[CharacterState::EnemyWinSword] = Loop({{0, P{.lean = -20, .head = -20, .armF1 = 150, .armF2 = 30, .armB1 = -45, .armB2 = 90,
                                 .legF1 = 20, .legB1 = -20, .eyesShut = 1}},
                           {0.5f, P{.lean = -12, .head = -10, .armF1 = 160, .armF2 = 10, .armB1 = -45, .armB2 = 90,
                                    .legF1 = 20, .legB1 = -20, .eyesShut = 1}}});
    // A stand-in while the hero waits unseen before its entrance.
    const P standIn{.squash = 0.95f, .head = 10, .armF1 = 0, .armF2 = 0, .armB1 = 0, .armB2 = 0, .legF1 = 0,
                    .legB1 = 0, .eyesShut = 1, .alpha = 0.3f};
    // Two equal keys keep the pose constant at any phase between 0 and 1.
    t[CharacterState::animFake] = {{0, standIn}, {1, standIn}};
    return t;
  }();
  return table;
}

}  // namespace

// Returns a reference to storage that lasts for the whole program, so callers may keep it without
// copying. An unknown name gives the shared empty list rather than an error.
const std::vector<StickPoseKey>& Keys(std::string_view animation) {
  static const std::vector<StickPoseKey> none;
  std::string_view suffix = CharacterState::MagnetSuffix;
  // The plain and the magnet version of an animation share one entry. A 10-character name with a
  // 7-character suffix is looked up by its first 3 characters; a name no longer than the suffix is
  // left as it is. Just the local view is shortened, not the caller's text. An entry stored under
  // a longer name ending in the suffix could not be found.
  if (animation.size() > suffix.size() && animation.ends_with(suffix)) animation.remove_suffix(suffix.size());
  auto& table = Table();
  auto it = table.find(animation);
  return it == table.end() ? none : it->second;
}

// Looks the name up on each call. An unknown name reaches the sampler as an empty key list.
vx::StickPose Sample(std::string_view animation, float phase) { return vx::stick::Sample(Keys(animation), phase); }

}  // namespace HeroPoses
