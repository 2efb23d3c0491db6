#include "pose.h"

#include <array>
#include <cmath>
#include <numbers>

namespace contentc {

namespace {

// Leg order: front near, front far, back near, back far. Near-front and far-back swing together.
struct BodyPose {
  double lift = 0;  // the whole animal, legs included (a hop)
  double bob = 0;   // body, head and tail
  double headDy = 0;
  double headAngle = 0;
  double tailAngle = 0;
  std::array<double, 4> legs{};
  bool legsVisible = true;
  bool eyesClosed = false;
};

BodyPose BodyPoseOf(Behaviour behaviour, int step, double lieDown) {
  BodyPose p;
  const bool second = step % 2 == 1;
  switch (behaviour) {
    case Behaviour::kWalk: {
      const double phase = step * std::numbers::pi / 2;
      const double swing = 22 * std::cos(phase);
      p.legs = {swing, -swing, -swing, swing};
      p.bob = -1.5 * std::abs(std::sin(phase));
      p.headAngle = 2 * std::sin(phase);
      p.tailAngle = 7 * std::sin(phase);
      break;
    }
    case Behaviour::kIdle:
      p.bob = second ? -0.6 : 0;
      p.headAngle = second ? -3 : 0;
      p.tailAngle = second ? -5 : 5;
      break;
    case Behaviour::kEat:
      p.headAngle = second ? -28 : -22;
      p.headDy = second ? 9 : 7;
      p.tailAngle = second ? -4 : 4;
      break;
    case Behaviour::kSleep:
      p.legsVisible = false;
      p.eyesClosed = true;
      p.bob = lieDown + (second ? 0.5 : 0);
      p.headDy = 1.5;
      p.headAngle = -12;
      p.tailAngle = 18;
      break;
    case Behaviour::kTaunt:
      p.lift = second ? 0 : -6;
      p.headAngle = second ? 4 : 10;
      p.tailAngle = second ? -8 : -18;
      if (!second) p.legs = {18, 18, -18, -18};
      break;
  }
  return p;
}

constexpr std::array<const char*, 4> kLegRoles = {"leg-front-near", "leg-front-far", "leg-back-near",
                                                  "leg-back-far"};

}  // namespace

bool IsKnownRole(const std::string& role) {
  for (const char* leg : kLegRoles)
    if (role == leg) return true;
  return role == "shadow" || role == "body" || role == "head" || role == "tail" || role == "eyes-open" ||
         role == "eyes-closed";
}

PartPose PoseOf(Behaviour behaviour, int step, const std::string& role, double lieDown) {
  const BodyPose p = BodyPoseOf(behaviour, step, lieDown);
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
  }
  for (size_t i = 0; i < kLegRoles.size(); ++i) {
    if (role == kLegRoles[i]) {
      pose.dy = p.lift;
      pose.angle = p.legs[i];
      pose.visible = p.legsVisible;
    }
  }
  return pose;
}

}  // namespace contentc
