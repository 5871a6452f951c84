// The application object: configures the view, frame rate and volumes at launch, and follows the app into and out of the background.
#pragma once
#include "core/Application.h"

class AppDelegate : public pf::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    // Red, green, blue, alpha 8 bits; depth 24; stencil 8.
    void initGLContextAttrs() override;
    // The view "Scoopalo" at 960 x 640 design points stretched to fill, 1/60 s frames, both volumes
    // at 1.0, then the privacy notice as the first scene. Always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, then pauses the music (effects go on).
    void applicationDidEnterBackground() override;
    // Starts the frame loop again, then resumes the music.
    void applicationWillEnterForeground() override;
};
