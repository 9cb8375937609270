#pragma once
// The two encoders of a video file: H.264 through libx264 (on its own threads) and AAC.

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace host {

struct CodecContextFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;

// `fps` 0: each picture carries its own time stamp (time base 1/90000); otherwise a constant
// rate of `fps` pictures a second. `global_header` when the container wants one.
CodecContextPtr open_picture_encoder(int width, int height, int fps, bool global_header,
                                     std::string& error);
// 44.1 kHz stereo at 192 kbit/s.
CodecContextPtr open_sound_encoder(bool global_header, std::string& error);

// A frame with buffers for the encoder's picture or sound format; nullptr when out of memory.
FramePtr make_picture_frame(const AVCodecContext& encoder);
FramePtr make_sound_frame(const AVCodecContext& encoder);

// "what: the library's message for `averror`".
std::string av_failure(const std::string& what, int averror);

}  // namespace host
