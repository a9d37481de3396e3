#pragma once
// The services of the running backend. A backend (sdl/ or headless/) fills these in before
// the engine starts; engine and game code reach the operating system only through them.
namespace platform {

class Window;
class Input;
class Clock;
class System;
class GraphicsDevice;
class AudioDevice;

struct Services {
    Window* window = nullptr;
    Input* input = nullptr;
    Clock* clock = nullptr;
    System* system = nullptr;
    GraphicsDevice* graphics = nullptr;
    AudioDevice* audio = nullptr;
};

// The process-wide service table. Empty until a backend installs itself.
Services& Get();

} // namespace platform
