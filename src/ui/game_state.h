#pragma once
// A full-screen state of the game (splash, menus, the park, the race...).

class IGameState {
 public:
  virtual void Update() = 0;
  virtual void Draw() = 0;
  virtual void Start() = 0;
  // next: the state about to start, or null when this state ended itself.
  virtual void End(const char* next) = 0;
  virtual bool IsDone() = 0;
  virtual ~IGameState() = default;
};
