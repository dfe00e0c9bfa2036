// Tests that need a real window system: a quick click, as X queues its press and release, reaches
// the program only through one. Such tests sit in a suite named ...UnderX, which CTest runs on the
// caller's platform (.ci/run gives them an X server) rather than offscreen.
#pragma once

namespace testui {

// Whether the tests run under X with xdotool to drive it. When KELODGE_DISPLAY_TESTS is set (the
// run that gives them an X server), a missing one also fails the test, which would else skip itself.
bool underX();

} // namespace testui
