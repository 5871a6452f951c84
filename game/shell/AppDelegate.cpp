// The application object: launch, background and foreground.
#include "shell/AppDelegate.h"

#include "common/PauseSwitch.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "services/AudioEngine.h"
#include "common/TouchTargets.h"
#include "shell/PrivacyPolicy.h"
#include "shell/RouteTable.h"

// Sets up the view, the frame rate, the volumes and the program-wide hooks once at launch, then
// puts the privacy notice on screen as the first scene. After that it reacts to the app leaving
// and returning: leaving stops the frame loop and pauses the music, returning starts the loop and
// resumes the music unless pause_switch reports a pause.
AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    pf::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    pf::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    pf::Director* director = pf::Director::getInstance();
    pf::GLView* view = director->getOpenGLView();
    if (!view) {
        view = pf::GLView::create("Scoopalo");
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0f / 60);
    // EXACT_FIT scales each axis by itself: on a 1920 x 1080 screen x grows 2 times and y 1.6875
    // times. Scene positions are in these 960 x 640 points.
    view->setDesignResolutionSize(960, 640, pf::ResolutionPolicy::EXACT_FIT);

    auto& audio = pf::AudioEngine::getInstance();
    audio.setEffectsVolume(1.0f);
    audio.setBackgroundMusicVolume(1.0f);

    installRouteTable();
    touch_targets::install();
    director->runWithScene(PrivacyPolicy::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    pf::Director::getInstance()->stopAnimation();
    pf::AudioEngine::getInstance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    pf::Director::getInstance()->startAnimation();
    // A level paused before it went away stays paused, its music too, until the panel's Resume.
    if (!pause_switch::isPaused()) pf::AudioEngine::getInstance().resumeBackgroundMusic();
}
