#include "host/common/options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace host {

namespace {
constexpr const char* kVersion = "retrace 0.1.0";
}

std::optional<int> parse_options(int argc, char** argv, Options& options) {
  CLI::App app{"Retrace: a VGA and Gravis UltraSound show on an emulated PC.", "retrace"};
  app.set_version_flag("--version", kVersion);
  app.add_flag("--headless", options.headless,
               "run in virtual time as fast as it computes, without window or sound device");
  app.add_option("--answers", options.answers,
                 "the console's input bytes (e.g. 11: card at 220h; 2: no sound); "
                 "otherwise standard input");
  app.add_option("--keys", options.keys,
                 "key script: esc@1200 space@5000-5010 (held from a frame up to another)");
  app.add_option("--frames", options.frames_dir, "write PNG frames into this folder");
  app.add_option("--frame-list", options.frame_list, "frames to write: 0,100,200-300");
  app.add_option("--frame-step", options.frame_step, "write every N-th frame")
      ->check(CLI::PositiveNumber);
  app.add_option("--frame-log", options.frame_log,
                 "CSV log: frame,time_s,width,height,refresh_hz,start_address,rgb_hash");
  app.add_option("--wav", options.wav, "write the sound as 44.1 kHz 16-bit stereo WAV");
  app.add_option("--video", options.video,
                 "write the show with its sound as a video (.mp4, .mkv, .mov or .m4v)");
  app.add_option("--video-fps", options.video_fps,
                 "give the video a constant frame rate (e.g. 60) instead of every frame at its "
                 "own time")
      ->check(CLI::Range(1, 240));
  app.add_option("--max-frames", options.max_frames, "stop after this many frames")
      ->check(CLI::PositiveNumber);
  app.add_option_function<int>(
         "--gus-port",
         [&](const int& port) {
           options.gus_port = static_cast<uint16_t>(port == 240 ? 0x240 : 0x220);
         },
         "base port where the machine's Gravis UltraSound answers: 220 (default) or 240")
      ->check(CLI::IsMember({220, 240}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "retrace: " << e.what() << " (see --help)\n";
    return 2;
  }
  if (!options.frames_dir.empty() && options.frame_list.empty() && options.frame_step == 0) {
    std::cerr << "retrace: --frames needs --frame-list or --frame-step\n";
    return 2;
  }
  if (options.frames_dir.empty() && (!options.frame_list.empty() || options.frame_step != 0)) {
    std::cerr << "retrace: --frame-list and --frame-step need --frames DIR\n";
    return 2;
  }
  if (options.video_fps != 0 && options.video.empty()) {
    std::cerr << "retrace: --video-fps needs --video FILE\n";
    return 2;
  }
  return std::nullopt;
}

}  // namespace host
