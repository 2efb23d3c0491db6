#pragma once
// A full-screen page of the park HUD (shop, day summary, inventory, race screen, options). The HUD
// shows at most one at a time: it adds the page's interface tree as its child while the page is
// open and tells the page when it opens and closes, so it needs to know nothing else of it.

namespace Quorvane {
class CUIObject;
}

class IHudPage {
 public:
  virtual ~IHudPage() = default;
  // The page's interface tree (made once, kept for the whole run).
  virtual Quorvane::CUIObject& GetPageUI() = 0;
  // arg: the tab to show (the shop's tabs), otherwise 0.
  virtual void OnPageOpen(int arg) = 0;
  virtual void OnPageClose() = 0;
  // The page asks to be closed (its own close button); the HUD checks after every update.
  virtual bool WantsClose() const = 0;
  // The back key while the page is open: true when the page used it itself (a sub-panel closed).
  virtual bool OnBack() { return false; }
};
