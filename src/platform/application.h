#pragma once
// Settings of the running application that the game applies at start-up and the front end
// (window or headless runner) honours: frame pacing, touch input, physics callbacks.
namespace soiree {

struct ApplicationSettings {
    int targetFrameRate = -1;  // frames per second the front end paces to; -1 for as fast as possible
    bool multiTouchEnabled = true;
    int vSyncCount = 1;  // 0: frames are not tied to the display refresh
    bool reuseCollisionCallbacks = false;
};

}  // namespace soiree
