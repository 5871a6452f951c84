// The desktop host program: start-up, the frame loop in a window or headless, scripts, shutdown.
#include "Host.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "AssetFolder.h"
#include "AssetPack.h"
#include "DesktopCarriedFiles.h"
#include "Dump.h"
#include "OutputFile.h"
#include "Process.h"
#include "WebPages.h"
#include "base/Log.h"
#include "base/Rand48.h"
#include "base/Random.h"
#include "core/Application.h"
#include "core/GLView.h"
#include "backends/Backends.h"
#include "backends/Screenshot.h"
#include "backends/SdlRenderer.h"
#include "io/FileUtils.h"
#include "common/PauseSwitch.h"
#include "levels/FirstPlay.h"
#include "scene/EventListener.h"
#include "services/AudioEngine.h"
#include "services/CarriedFiles.h"
#include "services/HostBridge.h"
#include "services/OpenUrl.h"
#include "services/SettingsStore.h"
#include "common/AssistOptions.h"
#include "shell/GameEntry.h"

namespace host {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
volatile std::sig_atomic_t gStopRequested = 0;
void onStopSignal(int) { gStopRequested = 1; }
} // namespace

// Draws the game's frame, then the host's own layers over it, into the window.
class Host::WindowRenderer : public pf::Renderer {
public:
    WindowRenderer(pf::SdlRenderer& sdl, HostLayers& layers, StandIns& standIns, pf::DrawList& layerList)
        : sdl_(sdl), layers_(layers), standIns_(standIns), layerList_(layerList) {}
    void drawFrame(pf::DrawList& list) override {
        layers_.build(standIns_, layerList_);
        presentedLast_ = shown_.present(list, layerList_, sdl_);
        if (presentedLast_) ++presented_;
    }
    // The last frame drew a picture different from the one before.
    bool presentedLast() const { return presentedLast_; }
    unsigned long long presented() const { return presented_; }
    void forgetShown() { shown_.forget(); }

private:
    pf::SdlRenderer& sdl_;
    HostLayers& layers_;
    StandIns& standIns_;
    pf::DrawList& layerList_;
    PresentedFrame shown_;
    bool presentedLast_ = false;
    unsigned long long presented_ = 0;
};

Host::Host(Options options, pf::UrlOpener pageOpener)
    : options_(std::move(options)), pageOpener_(std::move(pageOpener)), standIns_(options_.noAds) {}

Host::~Host() { shutdown(); }

int Host::run() {
    std::vector<ScriptCommand> commands;
    const bool fromStdin = options_.script == "-";
    if (!options_.script.empty() && !fromStdin) {
        std::string error;
        if (!parseScriptFile(options_.script, commands, error)) {
            std::cerr << error << '\n';
            return 2;
        }
    }
    std::string error;
    if (!start(error)) {
        std::cerr << "scoopalo: " << error << '\n';
        // A player who started the game from the desktop sees no terminal: the window says it too.
        if (!options_.headless && options_.script.empty() &&
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Scoopalo", error.c_str(), nullptr) != 0)
            std::cerr << "scoopalo: the desktop cannot show this in a window: " << SDL_GetError() << '\n';
        return 1;
    }
    int status = 0;
    if (fromStdin)
        status = runScriptStdin();
    else if (!options_.script.empty())
        status = runScriptFile(commands);
    scripted_ = false;
    if (!quitting_ && window_)
        playInteractive();
    else if (!quitting_ && options_.script.empty())
        runHeadless();
    shutdown();
    return status;
}

bool Host::start(std::string& error) {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    ignoreBrokenPipes();

    // A pack with a gap is refused before anything starts, naming the first file missing.
    std::string assets = findAssets(options_.assetsDir, error);
    if (assets.empty() || !checkAssetPack(assets, error)) return false;
    Uint32 systems = options_.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError() +
                (options_.headless ? "" : " (--headless runs without a window)");
        return false;
    }
    started_ = true;
    std::string folder = resolveDataFolder(options_.dataDir, error);
    if (folder.empty() || !lock_.acquire(folder, error)) return false;
    if (!pf::SettingsStore::getInstance().open(folder + "scoopalo.db")) {
        error = "cannot open the saved progress in " + folder + ": " + pf::SettingsStore::getInstance().openError();
        return false;
    }
#ifndef __EMSCRIPTEN__
    installDesktopCarriedFiles(carriedFilesFolder(options_.headless, folder));
#endif
    pf::FileUtils::getInstance().setAssetRoot(assets);
    pf::backends::installText();

    uint64_t seed = options_.seed ? *options_.seed : uint64_t(std::time(nullptr)) ^ (uint64_t(getpid()) << 16);
    pf::setRandomSeed(seed);
    pf::rand48::seed(int64_t(seed));

    standIns_.registerOn(pf::HostBridge::getInstance());
    if (options_.headless)
        pf::setUrlOpener([](const std::string& url) { return logWebPage(url); });
    else
        pf::setUrlOpener(pageOpener_);

    assist::clearThisRun();
    assist::setTouchOnlyDevice(options_.touchOnlyDevice);
    for (const auto& [option, value] : options_.assist) assist::setForThisRun(option, value);
    game::onLibraryLoad();
    pf::Application* app = pf::Application::getInstance();
    if (!app) {
        error = "the game library made no application object";
        return false;
    }
    app->initGLContextAttrs();
    pf::Director* director = pf::Director::getInstance();
    pf::GLView* view = pf::GLView::createWithRect("Scoopalo", pf::Rect(0, 0, Window::WIDTH, Window::HEIGHT));
    view->setDesignResolutionSize(960, 640, pf::ResolutionPolicy::EXACT_FIT);

    if (!options_.headless) {
        pf::GLContextAttrs attrs = pf::GLView::getGLContextAttrs();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
        window_ = Window::open(error);
        if (!window_) return false;
        renderer_ = pf::SdlRenderer::createForWindow(window_->sdl(), error);
        if (!renderer_) return false;
        window_->show();
        windowRenderer_ = std::make_unique<WindowRenderer>(*renderer_, layers_, standIns_, layerList_);
        int w = 0, h = 0;
        window_->size(w, h);
        view->setFrameSize(float(w), float(h));
        director->setRenderer(windowRenderer_.get());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (auto mixer = pf::backends::openAudio())
                pf::AudioEngine::setInstance(std::move(mixer));
            else
                pf::logWarn("host", "no sound: the audio device cannot be opened");
        } else {
            pf::logWarn("host", std::string("no sound: ") + SDL_GetError());
        }
    } else {
        pf::AudioEngine::setInstance(pf::AudioEngine::createSilent());
    }
    director->setOpenGLView(view);
    first_play::setGuidanceOn(!options_.noHints);
    app->applicationDidFinishLaunching();
    if (options_.level && !game::startAtLevel(*options_.level)) {
        error = "cannot start level " + std::to_string(*options_.level);
        return false;
    }
    nextFrameAt_ = 0;
    return true;
}

void Host::shutdown() {
    if (!started_) return;
    started_ = false;
    pf::Director* director = pf::Director::getInstance();
    director->setRenderer(nullptr);
    pf::AudioEngine::setInstance(pf::AudioEngine::createSilent());
    pf::SettingsStore::getInstance().flush();
    pf::SettingsStore::getInstance().close();
    pf::HostBridge::getInstance().clear();
    pf::carried::install({});
    pf::setUrlOpener(nullptr);
    screenshot_.reset();
    windowRenderer_.reset();
    renderer_.reset();
    window_.reset();
    SDL_Quit();
}

// Host time, then the game's frame; the host's layers and the background follow what the game asked.
void Host::step(float dt) {
    standIns_.tick(dt);
    followHostState();
    pf::Director::getInstance()->mainLoop(dt);
    followHostState();
    if (window_ && !pf::Director::getInstance()->isAnimating()) drawStopped();
    if (scripted_) collectSinceDump();
    if (standIns_.quitRequested() || gStopRequested) quitting_ = true;
}

void Host::followHostState() {
    // Minimised, left for another window while the player plays, or behind the exit dialogue: the
    // game is in the background. A script keeps its window running wherever the focus is.
    bool background = minimised_ || (unfocused_ && !scripted_) || standIns_.dialogueShowing();
    // A card or the dialogue covering the game, or the background, takes the finger from it.
    if (standIns_.modal() || background)
        if (std::optional<pf::Vec2> at = finger_.takeFromGame())
            pf::Director::getInstance()->queueInput({pf::InputKind::TouchCancelled, *at});
    if (background == inBackground_) return;
    inBackground_ = background;
    if (background)
        pf::Application::getInstance()->applicationDidEnterBackground();
    else
        pf::Application::getInstance()->applicationWillEnterForeground();
}

// While the game's frame loop is stopped the window still shows its last scene and the host's layers.
void Host::drawStopped() {
    pf::Director::getInstance()->buildDrawList(stoppedList_);
    windowRenderer_->drawFrame(stoppedList_);
}

void Host::pace() {
    // Sixty frames a second in the window, whether or not the display waits for vertical sync: each
    // frame has its appointed time, so a delay cut to whole milliseconds never adds up to drift.
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double now = double(SDL_GetPerformanceCounter()) / frequency;
    nextFrameAt_ += kFrame;
    if (nextFrameAt_ < now - kFrame || nextFrameAt_ > now + 2 * kFrame) {
        nextFrameAt_ = now; // far behind (a slow frame, a stop) or a fresh start: no rush to catch up
        return;
    }
    if (nextFrameAt_ > now) SDL_Delay(Uint32((nextFrameAt_ - now) * 1000.0 + 0.5));
}

void Host::frame() {
    if (quitting_) return;
    if (window_) {
        window_->pump(*this);
        step(kFrame);
        pace();
    } else {
        step(kFrame);
    }
}

void Host::touch(pf::InputKind kind, pf::Vec2 at) {
    // A script drives a game that is never away; the window's game is away while in the background.
    FingerRoute::Owner owner = finger_.touch(kind, at, standIns_.modal(), inBackground_ && !scripted_);
    if (owner == FingerRoute::Owner::Host)
        standIns_.touch(kind, at);
    else if (owner == FingerRoute::Owner::Game)
        pf::Director::getInstance()->queueInput({kind, at});
}

void Host::keyReleased(int keyCode) {
    if (standIns_.modal() && keyCode == pf::KeyCode::BACK)
        standIns_.backKey();
    else if (!standIns_.modal())
        pf::Director::getInstance()->queueInput({pf::InputKind::KeyReleased, {}, keyCode});
}

void Host::windowTouch(pf::InputKind kind, float x, float y) {
    woken_ = true;
    if (scripted_) return; // while a script drives, the mouse only watches
    int w = 0, h = 0;
    window_->size(w, h);
    pf::Director* director = pf::Director::getInstance();
    if (pf::GLView* view = director->getOpenGLView()) view->setFrameSize(float(w), float(h));
    // A point beside the window (a drag that left it) stays beside the picture, where the player let go.
    touch(kind, director->convertToGL({x, y}));
}

void Host::windowKey(int keyCode, bool pressed) {
    woken_ = true;
    if (scripted_) return;
    // Keys reach the card or the dialogue, or a game that is here: one in the background sees none later.
    if (inBackground_ && !standIns_.modal()) return;
    if (!pressed)
        keyReleased(keyCode);
    else if (!standIns_.modal())
        pf::Director::getInstance()->queueInput({pf::InputKind::KeyPressed, {}, keyCode});
}

void Host::windowShown(bool shown) {
    woken_ = true;
    minimised_ = !shown;
    // A level being played when the window or the page goes away waits under its pause panel (not
    // on the plain floor, and not while a script drives: a script's game is never away).
    if (!shown && !scripted_ && first_play::guidanceOn()) pause_switch::pause();
    followHostState();
}

void Host::windowFocused(bool focused) {
    woken_ = true;
    unfocused_ = !focused;
    followHostState();
}

bool Host::shot(const std::string& path, std::string& error) {
    if (!screenshot_) {
        screenshot_ = pf::Screenshot::create(Window::WIDTH, Window::HEIGHT, error);
        if (!screenshot_) return false;
    }
    pf::Director::getInstance()->buildDrawList(shotList_);
    layers_.build(standIns_, layerList_);
    screenshot_->render({&shotList_, &layerList_});
    std::string png;
    if (!screenshot_->encodePng(png, error)) {
        error = "cannot write " + path + ": " + error;
        return false;
    }
    return writeWholeFile(path, png, error);
}

int Host::runScriptFile(const std::vector<ScriptCommand>& commands) {
    scripted_ = true;
    ScriptRunner runner(*this, std::cout);
    int status = 0;
    for (const ScriptCommand& command : commands) {
        if (quitting_) break;
        std::string error;
        ScriptRunner::Outcome outcome = runner.run(command, error);
        if (outcome == ScriptRunner::Outcome::Quit) {
            quitting_ = true;
        } else if (outcome == ScriptRunner::Outcome::Failed) {
            std::cerr << "script:" << command.line << ": " << error << '\n';
            status = 1;
        }
    }
    return status;
}

int Host::runScriptStdin() {
    scripted_ = true;
    // Reading must not flush the answers from the reader's thread while this one writes them.
    std::cin.tie(nullptr);
    // Lines are read on their own thread so the window stays alive while the driver thinks.
    struct Lines {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::string> queue;
        bool ended = false;
    };
    auto lines = std::make_shared<Lines>();
    std::thread([lines] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(lines->mutex);
            lines->queue.push_back(line);
            lines->ready.notify_one();
        }
        std::lock_guard lock(lines->mutex);
        lines->ended = true;
        lines->ready.notify_one();
    }).detach();

    ScriptRunner runner(*this, std::cout);
    while (!quitting_ && !gStopRequested) {
        std::string line;
        {
            std::unique_lock lock(lines->mutex);
            auto have = [&] { return !lines->queue.empty() || lines->ended; };
            if (window_)
                lines->ready.wait_for(lock, std::chrono::milliseconds(16), have);
            else
                lines->ready.wait_for(lock, std::chrono::milliseconds(200), have);
            if (lines->queue.empty()) {
                if (lines->ended) break;
                lock.unlock();
                if (window_) {
                    // No frame runs between commands; the window is kept drawn and responsive.
                    window_->pump(*this);
                    drawStopped();
                }
                continue;
            }
            line = std::move(lines->queue.front());
            lines->queue.pop_front();
        }
        std::optional<ScriptCommand> command;
        std::string error;
        if (!parseScriptLine(line, command, error)) {
            std::cout << "error: " << error << std::endl;
            continue;
        }
        if (!command) continue; // blank or comment: nothing to answer
        ScriptRunner::Outcome outcome = runner.run(*command, error);
        if (outcome == ScriptRunner::Outcome::Failed)
            std::cout << "error: " << error << std::endl;
        else
            std::cout << "ok" << std::endl;
        if (outcome == ScriptRunner::Outcome::Quit) quitting_ = true;
    }
    return 0;
}

bool Host::startForPlay(std::string& error) {
    if (!start(error)) return false;
    if (!window_) {
        error = "window play needs a window (no --headless)";
        return false;
    }
    previousFrameAt_ = SDL_GetPerformanceCounter();
    return true;
}

bool Host::playFrame() {
    if (gStopRequested) quitting_ = true;
    if (quitting_) return false;
    const bool events = window_->pump(*this);
    unsigned long long now = SDL_GetPerformanceCounter();
    // Something set going from outside the window's events (a resume, a scene change) ends the sleep too.
    if (idle_ && !events && !woken_ && !pf::Director::getInstance()->isAnythingLive()) {
        // Nothing would change: no frame, and nothing drawn (the music plays on by itself).
        previousFrameAt_ = now;
        return true;
    }
    woken_ = false;
    float dt = std::min(float(double(now - previousFrameAt_) / double(SDL_GetPerformanceFrequency())), 0.1f);
    previousFrameAt_ = now;
    step(dt);
    idle_ =
        !windowRenderer_->presentedLast() && !pf::Director::getInstance()->isAnythingLive() && !standIns_.counting();
    return !quitting_;
}

void Host::playInteractive() {
    previousFrameAt_ = SDL_GetPerformanceCounter();
    while (playFrame()) {
        if (idle_)
            sleepWhileIdle();
        else
            pace();
    }
}

// Until the window has an event (a stop signal is looked at four times a second); the frame after
// it runs one frame's time, as it would have had the game been drawing all along.
void Host::sleepWhileIdle() {
    while (!quitting_ && !gStopRequested && !window_->pump(*this, 250) &&
           !pf::Director::getInstance()->isAnythingLive()) {}
    woken_ = true;
    previousFrameAt_ = SDL_GetPerformanceCounter() - SDL_GetPerformanceFrequency() / 60;
    nextFrameAt_ = 0;
}

void Host::windowChanged() {
    woken_ = true;
    if (windowRenderer_) windowRenderer_->forgetShown();
}

unsigned long long Host::presentedFrames() const { return windowRenderer_ ? windowRenderer_->presented() : 0; }

void Host::runHeadless() {
    pf::logInfo("host", "running headless without a script: stop with Ctrl+C");
    while (!quitting_) step(kFrame);
}

} // namespace host
