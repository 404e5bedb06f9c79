#pragma once

// The link to a handwriting panel that recognises formulas. This desktop has no such panel: the
// panel is never created, so Show does nothing, Hide does nothing and IsVisible answers false, and
// the window's "Math Input Panel" command stays disabled (available() is false).
class CMathInputPanel {
 public:
  static bool available() { return false; }
  void Show() {}
  void Hide() {}
  bool IsVisible() const { return created_; }

 private:
  bool created_ = false;
};
