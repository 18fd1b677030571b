/*
 * Turns trigger contacts with one physics layer into a flag that other code can read.
 */
#include "platformer/hero/target_box_detech.h"

#include "platform/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

VX_REGISTER_COMPONENT(TargetBoxDetech)

void TargetBoxDetech::OnTriggerEnter2D(vx::Collider2D& other) {
  if (other.gameObject().layer == kBoxLayer) _isCollisionBox = true;
}
// With two boxes inside, the exit of one clears the flag; the next stay call for the other sets it
// again.
void TargetBoxDetech::OnTriggerStay2D(vx::Collider2D& other) {
  if (other.gameObject().layer == kBoxLayer) _isCollisionBox = true;
}
void TargetBoxDetech::OnTriggerExit2D(vx::Collider2D& other) {
  if (other.gameObject().layer == kBoxLayer) _isCollisionBox = false;
}
