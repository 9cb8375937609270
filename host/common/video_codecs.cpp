#include "host/common/video_codecs.h"

#include <algorithm>
#include <thread>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
}

namespace host {

namespace {
constexpr int kSoundRate = 44100;

CodecContextPtr open_with(const AVCodec* codec, AVCodecContext* raw, AVDictionary** options,
                          const char* what, std::string& error) {
  CodecContextPtr context(raw);
  const int rc = avcodec_open2(context.get(), codec, options);
  av_dict_free(options);
  if (rc < 0) {
    error = av_failure(std::string("cannot start the ") + what + " encoder", rc);
    return nullptr;
  }
  return context;
}
}  // namespace

std::string av_failure(const std::string& what, int averror) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(averror, text, sizeof text);
  return what + ": " + text;
}

CodecContextPtr open_picture_encoder(int width, int height, int fps, bool global_header,
                                     std::string& error) {
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!c) {
    error = "--video needs libavcodec with the libx264 encoder";
    return nullptr;
  }
  c->width = width;
  c->height = height;
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  c->sample_aspect_ratio = AVRational{1, 1};
  c->color_range = AVCOL_RANGE_MPEG;
  c->colorspace = AVCOL_SPC_BT709;
  c->color_primaries = AVCOL_PRI_BT709;
  c->color_trc = AVCOL_TRC_BT709;
  // With its own time stamps a frame lasts until the next; the rate given is only a hint
  // for the rate control.
  c->time_base = fps ? AVRational{1, fps} : AVRational{1, 90000};
  c->framerate = AVRational{fps ? fps : 70, 1};
  // More frame threads than this only wait for each other.
  c->thread_count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  if (global_header) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  // The fastest preset with arithmetic coding back on, at a constant quantiser: on these
  // flat, hard-edged pictures this is as faithful as the slower presets' constant quality
  // and as small, at a fifth of their time; constant quality's per-frame analysis would be
  // the one step that does not spread over threads.
  av_dict_set(&options, "preset", "ultrafast", 0);
  av_dict_set(&options, "qp", "16", 0);
  av_dict_set(&options, "x264-params", "cabac=1", 0);
  return open_with(codec, c, &options, "H.264", error);
}

CodecContextPtr open_sound_encoder(bool global_header, std::string& error) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  AVCodecContext* c = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!c) {
    error = "--video needs libavcodec with an AAC encoder";
    return nullptr;
  }
  c->sample_fmt = AV_SAMPLE_FMT_FLTP;
  c->sample_rate = kSoundRate;
  av_channel_layout_default(&c->ch_layout, 2);
  c->bit_rate = 192000;
  c->time_base = AVRational{1, kSoundRate};
  if (global_header) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  // The default coder spends three times as long for a difference not heard in this music.
  av_dict_set(&options, "aac_coder", "fast", 0);
  return open_with(codec, c, &options, "AAC", error);
}

FramePtr make_picture_frame(const AVCodecContext& encoder) {
  FramePtr frame(av_frame_alloc());
  if (!frame) return nullptr;
  frame->format = encoder.pix_fmt;
  frame->width = encoder.width;
  frame->height = encoder.height;
  frame->color_range = encoder.color_range;
  frame->colorspace = encoder.colorspace;
  frame->color_primaries = encoder.color_primaries;
  frame->color_trc = encoder.color_trc;
  if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
  return frame;
}

FramePtr make_sound_frame(const AVCodecContext& encoder) {
  FramePtr frame(av_frame_alloc());
  if (!frame) return nullptr;
  frame->format = encoder.sample_fmt;
  frame->sample_rate = encoder.sample_rate;
  frame->nb_samples = encoder.frame_size;
  if (av_channel_layout_copy(&frame->ch_layout, &encoder.ch_layout) < 0 ||
      av_frame_get_buffer(frame.get(), 0) < 0) {
    return nullptr;
  }
  return frame;
}

}  // namespace host
