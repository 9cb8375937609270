/*
 * Declares the command line with CLI11, parses it into the caller's Options and then checks the
 * rules that span several options. Single values are checked while parsing, by validators or by
 * callbacks that throw. Mistakes in either stage are told on standard error and give exit code 2.
 */
#include "host/common/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace host {

namespace {

constexpr const char* kVersion = "retrace 0.1.0";
// Far beyond the show's length (some 80 000 frames) and still a number a person can read.
constexpr uint64_t kMaxCount = 1'000'000'000;

// A count of frames written in decimal digits, from 1 to kMaxCount.
uint64_t parse_count(const std::string& option, const std::string& text) {
  const std::string rule = "must be a whole number from 1 to " + std::to_string(kMaxCount);
  // The length limit comes first so that stoull cannot overflow. Ten digits are needed for
  // kMaxCount itself; 9999999999 passes here and is refused by the range test below.
  if (text.empty() || text.size() > 10 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    throw CLI::ValidationError(option, rule + " (not '" + text + "')");
  }
  const uint64_t value = std::stoull(text);
  if (value < 1 || value > kMaxCount)
    throw CLI::ValidationError(option, rule + " (not '" + text + "')");
  return value;
}

// --cpu: the names to choose from and what each one is, for --help.
std::string cpu_help() {
  // Built from the same model table as cpu_names, so the help and the accepted names cannot drift
  // apart.
  std::string help = "the PC the show runs on:";
  for (const pc::CpuModel& model : pc::cpu_models()) {
    help += "\n  ";
    help += model.name;
    help += ": ";
    help += model.description;
  }
  return help;
}
std::vector<std::string> cpu_names() {
  std::vector<std::string> names;
  for (const pc::CpuModel& model : pc::cpu_models()) names.emplace_back(model.name);
  return names;
}

// Options that name a file or folder: an empty name is a mistake, not "no file".
const CLI::Validator kNamed(
    [](const std::string& value) {
      // CLI11 reads an empty result as accepted and any other text as the error message.
      return value.empty() ? std::string("needs a name, not an empty value") : std::string();
    },
    "NAME");

}  // namespace

// Returns nothing when the run should go ahead, otherwise the exit code to end with. The options
// are bound by reference and filled during the parse, so they may be partly set when a code comes
// back.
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
  app.add_option("--frames", options.frames_dir, "write PNG frames into this folder")
      ->check(kNamed);
  app.add_option("--frame-list", options.frame_list, "frames to write: 0,100,200-300");
  // Taken as text and converted by parse_count, which refuses 0; that leaves 0 free to mean "no
  // step" in the checks below. An error thrown in the callback leaves through app.parse and is
  // caught there like any other parse error.
  app.add_option_function<std::string>(
      "--frame-step",
      [&](const std::string& v) { options.frame_step = parse_count("--frame-step", v); },
      "write every N-th frame");
  app.add_option("--frame-log", options.frame_log,
                 "CSV log: frame,time_s,width,height,refresh_hz,start_address,rgb_hash")
      ->check(kNamed);
  app.add_option("--wav", options.wav, "write the sound as 44.1 kHz 16-bit stereo WAV")
      ->check(kNamed);
  app.add_option("--video", options.video,
                 "write the show with its sound as a video (.mp4, .mkv, .mov or .m4v)")
      ->check(kNamed);
  app.add_option("--video-fps", options.video_fps,
                 "give the video a constant frame rate (e.g. 60) instead of every frame at its "
                 "own time")
      ->check(CLI::Range(1, 240));
  app.add_option_function<std::string>(
      "--max-frames",
      [&](const std::string& v) { options.max_frames = parse_count("--max-frames", v); },
      "stop after this many frames");
  app.add_option_function<std::string>(
      "--gus-port",
      [&](const std::string& port) {
        // The text itself is compared, so "0x220" is refused. The digits are hexadecimal, as port
        // numbers are usually written: 240 means 240h, which is 576.
        if (port != "220" && port != "240") {
          throw CLI::ValidationError("--gus-port", "must be 220 or 240 (not '" + port + "')");
        }
        options.gus_port = port == "240" ? 0x240 : 0x220;
      },
      "base port where the machine's Gravis UltraSound answers: 220 (default) or 240");
  // The membership check runs before the callback, so find_cpu is asked only for names from the
  // model table.
  app.add_option_function<std::string>(
         "--cpu", [&](const std::string& name) { options.cpu = pc::find_cpu(name); }, cpu_help())
      ->check(CLI::IsMember(cpu_names()));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help and version requests arrive as exceptions that also derive from ParseError, so they
    // must be caught ahead of it. Otherwise --help would be reported as a mistake with code 2.
    // app.exit prints the text and gives the code for success.
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "retrace: " << e.what() << " (see --help)\n";
    return 2;
  }
  // A folder without a selection would receive no pictures, and the next check refuses a selection
  // without a folder.
  if (!options.frames_dir.empty() && options.frame_list.empty() && options.frame_step == 0) {
    std::cerr << "retrace: --frames needs --frame-list or --frame-step\n";
    return 2;
  }
  if (options.frames_dir.empty() && (!options.frame_list.empty() || options.frame_step != 0)) {
    std::cerr << "retrace: --frame-list and --frame-step need --frames DIR\n";
    return 2;
  }
  // A typed 0 never gets this far, as the range check starts at 1, so 0 stands for a rate not
  // given.
  if (options.video_fps != 0 && options.video.empty()) {
    std::cerr << "retrace: --video-fps needs --video FILE\n";
    return 2;
  }
  return std::nullopt;
}

}  // namespace host
