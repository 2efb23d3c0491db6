/*
 * Works out how one part of a character is shifted and turned in a given frame. BodyPoseOf makes a
 * pose for the whole body from the behaviour and step, and PoseOf picks out what the part's role
 * calls for. Nothing is kept between calls, so frames and parts can be asked for in any order.
 * Positive dy is down.
 */
#include "pose.h"

#include <array>
#include <cmath>
#include <numbers>

namespace contentc {

namespace {

// Leg order: front near, front far, back near, back far. Near-front and far-back swing together.
// A person's legs are "leg-near" and "leg-far", its arms "arm-near" and "arm-far".
struct BodyPose {
  double lift = 0;  // the whole animal, legs included (a hop)
  double bob = 0;   // body, head, tail and wings
  double headDy = 0;
  double headAngle = 0;
  double tailAngle = 0;
  double wingAngle = 0;  // both wings; the far one a little behind
  std::array<double, 4> legs{};
  std::array<double, 2> arms{};  // near, far
  bool legsVisible = true;
  bool eyesClosed = false;
};

BodyPose BodyPoseOf(Behaviour behaviour, int step, const BodyShape& shape, int facing) {
  BodyPose p;
  const bool second = step % 2 == 1;
  switch (behaviour) {
    case Behaviour::kWalk: {
      // A quarter turn a step, so four steps close the cycle: swing runs 22, 0, -22, 0 degrees and
      // bob 0, -1.5, 0, -1.5, the body being highest as the legs pass each other.
      const double phase = step * std::numbers::pi / 2;
      const double swing = 22 * std::cos(phase);
      p.legs = {swing, -swing, -swing, swing};
      p.arms = {-0.8 * swing, 0.8 * swing};
      p.bob = -1.5 * std::abs(std::sin(phase));
      p.headAngle = 2 * std::sin(phase);
      p.tailAngle = 7 * std::sin(phase);
      p.wingAngle = -8 * std::sin(phase);
      break;
    }
    case Behaviour::kIdle:
      p.bob = second ? -0.6 : 0;
      p.headAngle = second ? -3 : 0;
      p.tailAngle = second ? -5 : 5;
      p.wingAngle = second ? -4 : 0;
      p.arms = {second ? 4.0 : 0.0, second ? -4.0 : 0.0};
      break;
    case Behaviour::kEat:
      // With eatReach 1 the head turns -22 and drops 7, then -28 and 9; at 0.5 the first step is
      // -11 and 3.5.
      p.headAngle = shape.eatReach * (second ? -28 : -22);
      p.headDy = shape.eatReach * (second ? 9 : 7);
      p.tailAngle = second ? -4 : 4;
      break;
    case Behaviour::kSleep:
      p.legsVisible = false;
      p.eyesClosed = true;
      // With lieDown 5 the body rests at 5, then 5.5. The legs are hidden, as PoseOf would not
      // sink them with it.
      p.bob = shape.lieDown + (second ? 0.5 : 0);
      p.headDy = 1.5;
      p.headAngle = -12;
      p.tailAngle = 18;
      p.wingAngle = 6;
      break;
    case Behaviour::kTaunt:
      p.lift = second ? 0 : -6;
      p.headAngle = second ? 4 : 10;
      p.tailAngle = second ? -8 : -18;
      p.wingAngle = second ? -12 : -40;
      if (!second) p.legs = {18, 18, -18, -18};
      break;
    case Behaviour::kWork:
      // The near arm reaches forward and works up and down; the head nods with it.
      p.arms = {facing * (second ? 70.0 : 100.0), facing * (second ? 10.0 : 4.0)};
      p.headAngle = facing * (second ? -4.0 : 0.0);
      p.bob = second ? -0.5 : 0;
      break;
  }
  return p;
}

// An index into this table is also an index into BodyPose::legs, so both must keep the same order.
constexpr std::array<const char*, 4> kLegRoles = {"leg-front-near", "leg-front-far", "leg-back-near",
                                                  "leg-back-far"};
constexpr std::array<const char*, 2> kPersonLegRoles = {"leg-near", "leg-far"};
constexpr std::array<const char*, 2> kArmRoles = {"arm-near", "arm-far"};
constexpr std::array<const char*, 2> kWingRoles = {"wing-near", "wing-far"};

template <size_t N>
int IndexOf(const std::array<const char*, N>& roles, const std::string& role) {
  for (size_t i = 0; i < N; ++i)
    if (role == roles[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool IsKnownRole(const std::string& role) {
  return IndexOf(kLegRoles, role) >= 0 || IndexOf(kPersonLegRoles, role) >= 0 ||
         IndexOf(kArmRoles, role) >= 0 || IndexOf(kWingRoles, role) >= 0 || role == "shadow" ||
         role == "body" || role == "head" || role == "tail" || role == "eyes-open" || role == "eyes-closed";
}

PartPose PoseOf(Behaviour behaviour, int step, const std::string& role, const BodyShape& shape, int facing) {
  const BodyPose p = BodyPoseOf(behaviour, step, shape, facing);
  PartPose pose;
  if (role == "shadow") return pose;
  pose.dy = p.lift + p.bob;
  if (role == "head" || role == "eyes-open" || role == "eyes-closed") {
    pose.dy += p.headDy;
    pose.angle = p.headAngle;
    if (role == "eyes-open") pose.visible = !p.eyesClosed;
    if (role == "eyes-closed") pose.visible = p.eyesClosed;
  } else if (role == "tail") {
    pose.angle = p.tailAngle;
  } else if (const int wing = IndexOf(kWingRoles, role); wing >= 0) {
    // The sign of facing mirrors the turn for the back view. In the first taunt step of a front
    // view the near wing gets -40 and the far one -28.
    pose.angle = facing * p.wingAngle * (wing == 0 ? 1 : 0.7);
  } else if (const int arm = IndexOf(kArmRoles, role); arm >= 0) {
    // No facing factor here: BodyPoseOf has already applied it for work.
    pose.angle = p.arms[arm];
  } else if (const int leg = IndexOf(kLegRoles, role); leg >= 0) {
    // Drops the bob set above, so the legs stay planted while the body moves; a hop still lifts
    // them.
    pose.dy = p.lift;
    pose.angle = p.legs[leg];
    pose.visible = p.legsVisible;
  } else if (const int personLeg = IndexOf(kPersonLegRoles, role); personLeg >= 0) {
    pose.dy = p.lift;
    // A person's two legs take the first two entries, which swing against each other in a walk.
    pose.angle = p.legs[personLeg];
  }
  return pose;
}

}  // namespace contentc
