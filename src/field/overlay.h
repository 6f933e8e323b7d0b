// What stands over the field: the talk box, the mind read, each menu. The screen that composes them
// asks each in a fixed order; View is the overlay's own view of the screen (its state over the field).
#pragma once

namespace orv {

template <class View>
struct Overlay {
  bool (*Showing)(const View&);
  bool CoversMap;  // hides the background and the map: nothing of the field is drawn under it
  void (*Draw)(View&);  // its frame: advancing and drawing
  void (*Key)(View&, int keyCode);  // a key pressed while it shows
};

}  // namespace orv
