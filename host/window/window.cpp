#include "host/window/window.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "host/common/console_io.h"
#include "host/common/frame_log.h"
#include "host/common/run_outputs.h"
#include "host/common/screen_scale.h"
#include "host/common/show_runner.h"
#include "host/window/sdl_keys.h"
#include "png/png_writer.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInitialWidth = 960;
constexpr int kInitialHeight = 720;
// The BIOS keyboard buffer holds 15 keys; later ones are lost, as on the PC.
constexpr size_t kTypeAhead = 15;
// Behind by more than this (a dragged window, a stalled host), pacing starts afresh.
constexpr auto kMaxLag = std::chrono::milliseconds(250);
constexpr int kAudioRate = 44100;

class WindowFrontEnd : public pc::FrameSink, public pc::ConsoleInput, public pc::AudioSink {
 public:
  WindowFrontEnd(pc::Machine& machine, RunOutputs& outputs, const Options& options)
      : machine_(machine), outputs_(outputs), answers_(options.answers.value_or("")) {}

  ~WindowFrontEnd() override {
    if (audio_stream_) SDL_FreeAudioStream(audio_stream_);
    if (audio_device_) SDL_CloseAudioDevice(audio_device_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  bool open(std::string& error) {
    // Without a desktop to show it on, SDL would fall back to drawing off screen; the show
    // would then play to nobody. Say so instead, unless a driver was asked for by name.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
      error = "no display available (DISPLAY is not set); use --headless to run without a window";
      return false;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // sharp pixels
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no display available (") + SDL_GetError() +
              "); use --headless to run without a window";
      return false;
    }
    window_ =
        SDL_CreateWindow("Retrace", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kInitialWidth,
                         kInitialHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = std::string("cannot open a window (") + SDL_GetError() + "); use --headless";
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ && renders_in_software()) {
      // A GL driver that rasterises on the CPU costs far more than SDL's own blitter into
      // the window's shared-memory surface: use that instead.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (!renderer_) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
      error = std::string("cannot draw into the window (") + SDL_GetError() + ")";
      return false;
    }
    open_audio();
    return true;
  }

  // --- pc::FrameSink ---
  void on_frame(const pc::Frame& frame) override {
    present(frame);
    pace(frame.time);
    poll_events(frame);
    outputs_.on_frame(frame);
    if (closed_) throw StopRun{0};
  }

  // --- pc::AudioSink: the card's samples at its own rate ---
  void on_audio(const int16_t* samples, size_t frames, double rate_hz) override {
    const int rate = static_cast<int>(rate_hz + 0.5);
    if (rate != source_rate_) rebuild_streams(rate);
    const int bytes = static_cast<int>(frames * 4);
    if (audio_stream_) {
      SDL_AudioStreamPut(audio_stream_, samples, bytes);
      drain(audio_stream_, [&](const int16_t* out, size_t n) {
        SDL_QueueAudio(audio_device_, out, static_cast<Uint32>(n * 4));
      });
      if (!audio_started_ && SDL_GetQueuedAudioSize(audio_device_) > kAudioRate / 20 * 4) {
        SDL_PauseAudioDevice(audio_device_, 0);
        audio_started_ = true;
      }
    }
    if (pc::AudioSink* recording = outputs_.recording_sink()) {
      recording->on_audio(samples, frames, rate_hz);
    }
  }

  // --- pc::ConsoleInput: a key in the window or a byte on the terminal ---
  std::optional<uint8_t> next_byte() override {
    std::fflush(stdout);
    if (next_answer_ < answers_.size()) return static_cast<uint8_t>(answers_[next_answer_++]);
    while (true) {
      if (!typed_.empty()) {
        const uint8_t b = typed_.front();
        typed_.pop_front();
        return b;
      }
      if (auto b = read_terminal()) return b;
      machine_.run_one_frame();  // time runs on while the program waits
    }
  }

 private:
  // Whether the accelerated renderer's OpenGL driver is one that draws on the CPU.
  static bool renders_in_software() {
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const char* name =
        get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
    if (!name) return false;
    const std::string renderer(name);
    return renderer.find("llvmpipe") != std::string::npos ||
           renderer.find("softpipe") != std::string::npos ||
           renderer.find("Software") != std::string::npos;
  }

  void open_audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::cerr << "retrace: no audio device (" << SDL_GetError() << "); playing silent\n";
      return;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    audio_device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &device_spec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio_device_ == 0) {
      std::cerr << "retrace: no audio device (" << SDL_GetError() << "); playing silent\n";
    }
  }

  // A new rate of the card: what the old converter still holds is played out first.
  void rebuild_streams(int rate) {
    source_rate_ = rate;
    if (audio_stream_) {
      SDL_AudioStreamFlush(audio_stream_);
      drain(audio_stream_, [&](const int16_t* out, size_t n) {
        SDL_QueueAudio(audio_device_, out, static_cast<Uint32>(n * 4));
      });
      SDL_FreeAudioStream(audio_stream_);
    }
    audio_stream_ = audio_device_ ? SDL_NewAudioStream(AUDIO_S16SYS, 2, rate, AUDIO_S16SYS, 2,
                                                       device_spec_.freq)
                                  : nullptr;
  }

  template <typename Out>
  void drain(SDL_AudioStream* stream, Out out) {
    int16_t buffer[2048];
    int got = 0;
    while ((got = SDL_AudioStreamGet(stream, buffer, sizeof buffer)) > 0) {
      out(buffer, static_cast<size_t>(got) / 4);
    }
  }

  // Unchanged frames (holds, waits) are not drawn again unless the window needs it.
  void present(const pc::Frame& frame) {
    const uint64_t hash = frame_hash(frame);
    if (hash == shown_hash_ && !redraw_) return;
    shown_hash_ = hash;
    redraw_ = false;
    if (!texture_ || frame.width != texture_width_ || frame.height != texture_height_) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                   frame.width, frame.height);
      texture_width_ = frame.width;
      texture_height_ = frame.height;
    }
    SDL_UpdateTexture(texture_, nullptr, frame.rgb, frame.width * 3);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    // Every scan size fills the same 4:3 picture, centred in the window.
    SDL_Rect dst{0, 0, out_w, out_h};
    if (out_w * 3 > out_h * 4) {
      dst.w = out_h * 4 / 3;
      dst.x = (out_w - dst.w) / 2;
    } else {
      dst.h = out_w * 3 / 4;
      dst.y = (out_h - dst.h) / 2;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
  }

  // Frame time t is shown at host time origin + (t - virtual origin).
  void pace(pc::Time t) {
    const auto now = Clock::now();
    if (!paced_) {
      host_origin_ = now;
      virtual_origin_ = t;
      paced_ = true;
      return;
    }
    const auto target = host_origin_ + std::chrono::nanoseconds((t - virtual_origin_) / 1000);
    if (now > target + kMaxLag) {
      host_origin_ = now;
      virtual_origin_ = t;
      return;
    }
    if (target > now) std::this_thread::sleep_until(target);
  }

  void poll_events(const pc::Frame& frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) closed_ = true;
      if (e.type == SDL_WINDOWEVENT) redraw_ = true;
      if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) continue;
      const SDL_Keysym& key = e.key.keysym;
      const bool down = e.type == SDL_KEYDOWN;
      const bool alt_enter = key.sym == SDLK_RETURN && (key.mod & KMOD_ALT);
      const bool shot = key.sym == SDLK_F12 || (key.sym == SDLK_F5 && (key.mod & KMOD_CTRL));
      if (key.sym == SDLK_F11 || alt_enter || shot) {
        if (down && !e.key.repeat) {
          if (shot) {
            screenshot(frame);
          } else {
            toggle_fullscreen();
          }
        }
        continue;
      }
      if (e.key.repeat) continue;
      if (const uint8_t scan = pc_scan_code(key.scancode)) {
        machine_.keyboard().key_event(down ? scan : static_cast<uint8_t>(scan | 0x80));
      }
      if (down) {
        for (uint8_t b : console_bytes(key)) {
          if (typed_.size() < kTypeAhead) typed_.push_back(b);
        }
      }
    }
    throw_if_stopped();
  }

  void toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void screenshot(const pc::Frame& frame) {
    std::vector<uint8_t> picture;
    scale_to_screen(frame, kInitialWidth, kInitialHeight, picture);
    std::string path;
    for (int n = 1;; ++n) {
      char name[40];
      std::snprintf(name, sizeof name, "retrace-%04d.png", n);
      if (!std::filesystem::exists(name)) {
        path = (std::filesystem::current_path() / name).string();
        break;
      }
    }
    std::string error;
    if (png::write_rgb(path, kInitialWidth, kInitialHeight, picture.data(), error)) {
      std::cerr << "retrace: screenshot saved to " << path << "\n";
    } else {
      std::cerr << "retrace: screenshot not saved: " << error << "\n";
    }
  }

  std::optional<uint8_t> read_terminal() {
    if (!terminal_open_) return std::nullopt;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return std::nullopt;
    uint8_t byte = 0;
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) return byte;
    terminal_open_ = false;  // end of input there; the window may still answer
    return std::nullopt;
  }

  pc::Machine& machine_;
  RunOutputs& outputs_;
  std::string answers_;
  size_t next_answer_ = 0;
  std::deque<uint8_t> typed_;
  bool terminal_open_ = true;
  bool closed_ = false;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0;
  int texture_height_ = 0;
  uint64_t shown_hash_ = 0;
  bool redraw_ = true;

  SDL_AudioDeviceID audio_device_ = 0;
  SDL_AudioSpec device_spec_{};
  SDL_AudioStream* audio_stream_ = nullptr;
  int source_rate_ = 0;
  bool audio_started_ = false;

  bool paced_ = false;
  Clock::time_point host_origin_{};
  pc::Time virtual_origin_ = 0;
};

}  // namespace

int run_window(const Options& options) {
  pc::Machine machine(machine_config(options));
  RunOutputs outputs(machine, options);
  if (!outputs.check() || !outputs.open()) return 2;
  auto front_end = std::make_unique<WindowFrontEnd>(machine, outputs, options);
  std::string error;
  if (!front_end->open(error)) {
    std::cerr << "retrace: " << error << "\n";
    return 2;
  }
  machine.dos().set_input(front_end.get());
  machine.dos().set_mirror(&mirror_to_stdout);
  machine.set_frame_sink(front_end.get());
  machine.set_audio_sink(front_end.get());

  return outputs.run(machine);
}

}  // namespace host
