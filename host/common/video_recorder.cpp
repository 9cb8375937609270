/*
 * Records frames and sound into a video file on three threads of its own. add_frame() copies a
 * frame into a pooled buffer for the converter thread, which passes YUV pictures to the picture
 * thread; add_audio() gathers samples for the sound thread. Both encoding threads write packets to
 * one muxer under mux_mutex_. Pixel buffers and pictures go back to their pools after use. A
 * failure on any thread goes through fail(), which stores the first message and aborts the queues.
 * finish() closes the inputs, joins the threads and completes the file.
 */
#include "host/common/video_recorder.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace host {

namespace {
constexpr size_t kRgbBuffers = 16;     // frames the show may run ahead of the converter
constexpr size_t kPictureBuffers = 6;  // converted pictures waiting for the encoder
// About 0.19 seconds at 44.1 kHz. This is a minimum: a block holds whatever has gathered when the
// limit is reached.
constexpr size_t kSoundBlock = 8192;   // stereo samples handed on at a time
constexpr size_t kSoundBlocks = 64;
// These indices must match the order in which open_streams() creates the streams.
constexpr int kPictureStream = 0;
constexpr int kSoundStream = 1;

// Equal dimensions mean equal buffer sizes, since add_frame() stores width * height * 3 bytes, so
// memcmp stays inside both.
bool same_picture(const std::vector<uint8_t>& a, int aw, int ah, const std::vector<uint8_t>& b,
                  int bw, int bh) {
  return aw == bw && ah == bh && std::memcmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

VideoRecorder::VideoRecorder()
    : free_rgb_(kRgbBuffers),
      rgb_(kRgbBuffers),
      free_pictures_(kPictureBuffers),
      pictures_(kPictureBuffers),
      sound_(kSoundBlocks) {}

// Ends a recording that was not finished at the time of its last frame. After an earlier finish()
// muxer_ is null and nothing is written.
VideoRecorder::~VideoRecorder() {
  std::string ignored;
  finish(pc::to_seconds(last_frame_time_), ignored);
}

bool VideoRecorder::check_path(const std::string& path, std::string& error) {
  return video_muxer_for(path, error) != nullptr;
}

bool VideoRecorder::open(const std::string& path, int fps, std::string& error) {
  // The libraries' own messages would interleave with the show's; failures come back as
  // codes and are reported here, one line each.
  av_log_set_level(AV_LOG_QUIET);
  fps_ = fps;
  if (!open_streams(path, fps, error)) {
    // With muxer_ null, a later finish() skips the trailer and the file.
    if (muxer_) avformat_free_context(muxer_);
    muxer_ = nullptr;
    std::string ignored;
    file_.close(ignored);
    return false;
  }
  for (size_t i = 0; i < kRgbBuffers; ++i) free_rgb_.push(std::make_unique<Rgb>());
  for (size_t i = 0; i < kPictureBuffers; ++i) {
    FramePtr frame = make_picture_frame(*picture_encoder_);
    if (!frame) {
      error = "out of memory for the video's pictures";
      return false;
    }
    free_pictures_.push(Picture{std::move(frame), 0});
  }
  // The threads start last because they use the encoders, the muxer and the filled pools from
  // their first step.
  threads_.emplace_back(&VideoRecorder::convert_pictures, this);
  threads_.emplace_back(&VideoRecorder::encode_pictures, this);
  threads_.emplace_back(&VideoRecorder::encode_sound, this);
  return true;
}

bool VideoRecorder::open_streams(const std::string& path, int fps, std::string& error) {
  const char* muxer_name = video_muxer_for(path, error);
  if (!muxer_name) return false;
  if (avformat_alloc_output_context2(&muxer_, nullptr, muxer_name, nullptr) < 0 || !muxer_) {
    error = std::string("--video: libavformat cannot write ") + muxer_name;
    return false;
  }
  // Some containers keep the codec headers in the file's header instead of the packets, so the
  // muxer must be known before the encoders open.
  const bool global_header = (muxer_->oformat->flags & AVFMT_GLOBALHEADER) != 0;
  picture_encoder_ = open_picture_encoder(kWidth, kHeight, fps, global_header, error);
  if (!picture_encoder_) return false;
  sound_encoder_ = open_sound_encoder(global_header, error);
  if (!sound_encoder_) return false;
  for (AVCodecContext* encoder : {picture_encoder_.get(), sound_encoder_.get()}) {
    AVStream* stream = avformat_new_stream(muxer_, nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, encoder) < 0) {
      error = "--video: cannot set up the file's streams";
      return false;
    }
    // Only a request: avformat_write_header may choose another time base, which is why drain()
    // rescales every packet.
    stream->time_base = encoder->time_base;
  }
  muxer_->streams[kPictureStream]->avg_frame_rate = picture_encoder_->framerate;
  // Opening truncates an existing file, so it waits until the encoders and streams are set up.
  if (!file_.open(path, error)) return false;
  muxer_->pb = file_.io();
  // Tells libavformat that the I/O context is the caller's, so it does not close it.
  muxer_->flags |= AVFMT_FLAG_CUSTOM_IO;
  muxer_->max_interleave_delta = 0;  // wait for both streams: strict time order in the file
  AVDictionary* options = nullptr;
  // MP4 and QuickTime place the first picture by an edit in the movie's time scale: in the
  // default milliseconds every time stamp would move by up to one.
  if (std::strcmp(muxer_name, "mp4") == 0 || std::strcmp(muxer_name, "mov") == 0) {
    av_dict_set(&options, "movie_timescale", "90000", 0);
  }
  const int rc = avformat_write_header(muxer_, &options);
  av_dict_free(&options);
  if (rc < 0) {
    error = file_.describe_failure(rc);
    return false;
  }
  return true;
}

bool VideoRecorder::add_frame(const pc::Frame& frame) {
  if (failed_) return false;
  // Noted before the repeat check, so that the end time also covers repeated frames at the end.
  last_frame_time_ = frame.time;
  // The first frame is sent even when marked as repeated, since there is no earlier picture to
  // extend.
  if (frame.repeated && sent_frame_) return true;  // the picture before simply lasts longer
  std::unique_ptr<Rgb> rgb;
  if (!free_rgb_.pop(rgb)) return false;
  rgb->pixels.assign(frame.rgb, frame.rgb + static_cast<size_t>(frame.width) * frame.height * 3);
  rgb->width = frame.width;
  rgb->height = frame.height;
  rgb->time = frame.time;
  sent_frame_ = true;
  return rgb_.push(std::move(rgb));
}

// `frames` counts stereo pairs, so twice as many values are read. With 8000 pairs pending, 1000
// more make one block of 9000; a smaller remainder waits for the next call or finish().
bool VideoRecorder::add_audio(const int16_t* samples, size_t frames) {
  if (failed_) return false;
  pending_sound_.insert(pending_sound_.end(), samples, samples + frames * 2);
  if (pending_sound_.size() < kSoundBlock * 2) return true;
  std::vector<int16_t> block;
  block.swap(pending_sound_);
  return sound_.push(std::move(block));
}

// Converter thread: drops frames equal to the one before, turns the others into pictures.
void VideoRecorder::convert_pictures() {
  pthread_setname_np(pthread_self(), "video-convert");
  std::unique_ptr<Rgb> rgb, previous;
  while (rgb_.pop(rgb)) {
    // A dropped frame needs no record: the earlier picture lasts until the time of the next
    // different one.
    if (previous && same_picture(rgb->pixels, rgb->width, rgb->height, previous->pixels,
                                 previous->width, previous->height)) {
      free_rgb_.push(std::move(rgb));
      continue;
    }
    Picture picture;
    if (!free_pictures_.pop(picture)) break;
    AVFrame* f = picture.frame.get();
    // The encoder may still hold a reference to this frame's buffers from an earlier use; this
    // gives the frame new ones instead of overwriting them.
    if (av_frame_make_writable(f) < 0) {
      fail("out of memory for the video's pictures");
      break;
    }
    converter_.convert(
        rgb->pixels.data(), rgb->width, rgb->height,
        {f->data[0], f->linesize[0], f->data[1], f->linesize[1], f->data[2], f->linesize[2]});
    picture.time = rgb->time;
    if (!pictures_.push(std::move(picture))) break;
    // The latest converted frame is held back for the next comparison, so its buffer returns to
    // the pool only once another replaces it.
    if (previous) free_rgb_.push(std::move(previous));
    previous = std::move(rgb);
  }
  // Lets the picture thread work off what is queued and then leave its loop.
  pictures_.close();
}

// One second, 10^12 ps, gives 90000. A frame at 1/70 second falls at 1285.7 ticks and gets 1286.
int64_t VideoRecorder::to_pts(pc::Time time) const {
  // Picoseconds to the 90 kHz time base, rounded to the nearest tick.
  return (time * 9 + 50'000'000) / 100'000'000;
}

// Picture thread: time stamps, the encoder and the file.
void VideoRecorder::encode_pictures() {
  pthread_setname_np(pthread_self(), "video-encode");
  picture_packet_.reset(av_packet_alloc());
  if (!picture_packet_) return fail("out of memory for the video");
  Picture picture;
  while (pictures_.pop(picture)) {
    if (!place(std::move(picture))) return;
  }
  // The loop also ends when a failure aborts the queue; then there is nothing to complete.
  if (failed_) return;
  // The last picture has no successor to end it, so end_time_ does: as repeated ticks at a
  // constant rate, otherwise as a duration of at least one tick. Both must come before the flush
  // below.
  if (fps_) {
    if (!emit_ticks_before(end_time_)) return;
  } else if (last_pts_ >= 0) {
    durations_[last_pts_] = std::max<int64_t>(1, to_pts(end_time_) - last_pts_);
  }
  // A null frame tells the encoder that no more input follows, so it gives out the pictures it
  // still holds.
  const int rc = avcodec_send_frame(picture_encoder_.get(), nullptr);
  if (rc < 0) return fail(av_failure("cannot encode the video", rc));
  drain(picture_encoder_.get(), kPictureStream, picture_packet_.get(), true);
}

// At a constant rate a picture is held in current_ and sent once per tick it covers. At 60 fps
// with pictures at 0 and 25 ms, the second call sends the first picture for ticks 0 and 1 (0 and
// 16.7 ms); tick 2 at 33.3 ms is left for the second. Otherwise each picture is sent once, with
// its own time stamp.
bool VideoRecorder::place(Picture picture) {
  if (fps_) {
    // The ticks before this picture show the one before it.
    if (!emit_ticks_before(picture.time)) return false;
    if (current_.frame) free_pictures_.push(std::move(current_));
    current_ = std::move(picture);
    return true;
  }
  // Time stamps must increase strictly: two pictures that both round to tick 1286 get 1286 and
  // 1287.
  const int64_t pts = std::max(to_pts(picture.time), last_pts_ + 1);
  // A picture's length is known only when the next one arrives; drain() looks it up by time stamp.
  if (last_pts_ >= 0) durations_[last_pts_] = pts - last_pts_;
  if (!send_picture(picture.frame.get(), pts)) return false;
  last_pts_ = pts;
  free_pictures_.push(std::move(picture));
  return true;
}

// At a constant rate, output tick k shows the latest frame at or before k / fps (black before
// the first).
bool VideoRecorder::emit_ticks_before(pc::Time until) {
  // Strictly before: a tick exactly at `until` belongs to the picture that starts there.
  while (tick_ * pc::kPicosecondsPerSecond / fps_ < until) {
    if (!current_.frame && !black_ && !make_black()) return false;
    if (!send_picture(current_.frame ? current_.frame.get() : black_.get(), tick_)) return false;
    ++tick_;
  }
  return true;
}

bool VideoRecorder::make_black() {
  black_ = make_picture_frame(*picture_encoder_);
  if (!black_) {
    fail("out of memory for the video's pictures");
    return false;
  }
  const size_t chroma_height = picture_encoder_->height / 2;
  // Limited-range black is luma 16 with both chroma planes at the neutral 128. Whole lines are
  // filled, padding included.
  std::memset(black_->data[0], 16, size_t(black_->linesize[0]) * picture_encoder_->height);
  std::memset(black_->data[1], 128, size_t(black_->linesize[1]) * chroma_height);
  std::memset(black_->data[2], 128, size_t(black_->linesize[2]) * chroma_height);
  return true;
}

// `pts` is in the encoder's time base: a tick number at a constant rate, otherwise 90 kHz units.
// Draining after each picture keeps the encoder's output from filling up and blocking the next
// send.
bool VideoRecorder::send_picture(AVFrame* frame, int64_t pts) {
  frame->pts = pts;
  const int rc = avcodec_send_frame(picture_encoder_.get(), frame);
  if (rc < 0) {
    fail(av_failure("cannot encode the video", rc));
    return false;
  }
  return drain(picture_encoder_.get(), kPictureStream, picture_packet_.get(), false);
}

// Sound thread: 16-bit interleaved samples into the encoder's planar frames.
void VideoRecorder::encode_sound() {
  pthread_setname_np(pthread_self(), "video-sound");
  AVCodecContext* encoder = sound_encoder_.get();
  PacketPtr packet(av_packet_alloc());
  FramePtr frame = make_sound_frame(*encoder);
  if (!packet || !frame) return fail("out of memory for the video's sound");
  int filled = 0;
  int64_t pts = 0;
  // Time stamps count samples from 0, so the sound runs on without gaps whatever the block sizes.
  const auto send = [&]() {
    frame->nb_samples = filled;
    frame->pts = pts;
    pts += filled;
    filled = 0;
    const int rc = avcodec_send_frame(encoder, frame.get());
    if (rc < 0) {
      fail(av_failure("cannot encode the video's sound", rc));
      return false;
    }
    return drain(encoder, kSoundStream, packet.get(), false);
  };
  std::vector<int16_t> block;
  while (sound_.pop(block)) {
    // `filled` carries over between blocks: with 1024-sample frames, a block of 9000 pairs gives 8
    // frames and leaves 808 samples for the next.
    for (size_t i = 0; i + 1 < block.size(); i += 2) {
      // Checked only at the start of a frame, since the encoder can hold a reference only after a
      // send.
      if (filled == 0 && av_frame_make_writable(frame.get()) < 0) {
        return fail("out of memory for the video's sound");
      }
      // Scales to -1.0 up to just under 1.0: -32768 becomes -1.0 and 16384 becomes 0.5.
      reinterpret_cast<float*>(frame->data[0])[filled] = block[i] / 32768.0f;
      reinterpret_cast<float*>(frame->data[1])[filled] = block[i + 1] / 32768.0f;
      if (++filled == encoder->frame_size && !send()) return;
    }
  }
  if (failed_) return;
  // The last frame may be shorter than frame_size; only the final one before the flush may be.
  if (filled > 0 && !send()) return;
  const int rc = avcodec_send_frame(encoder, nullptr);
  if (rc < 0) return fail(av_failure("cannot encode the video's sound", rc));
  drain(encoder, kSoundStream, packet.get(), true);
}

// Writes out every packet the encoder has ready. EAGAIN means it wants more input, the normal end
// between frames; while flushing no input will come, so only EOF ends the loop well.
bool VideoRecorder::drain(AVCodecContext* encoder, int stream, AVPacket* packet, bool flushing) {
  for (;;) {
    int rc = avcodec_receive_packet(encoder, packet);
    if ((rc == AVERROR(EAGAIN) && !flushing) || rc == AVERROR_EOF) return true;
    if (rc < 0) {
      fail(av_failure("cannot encode the video", rc));
      return false;
    }
    // durations_ is used by the picture thread alone, so it needs no lock. The duration is set
    // before the rescale, which converts it along with the time stamps.
    if (stream == kPictureStream) {
      if (fps_) {
        packet->duration = 1;
      } else if (const auto it = durations_.find(packet->pts); it != durations_.end()) {
        packet->duration = it->second;
        durations_.erase(it);
      }
    }
    av_packet_rescale_ts(packet, encoder->time_base, muxer_->streams[stream]->time_base);
    packet->stream_index = stream;
    std::string cause;
    {
      std::lock_guard lock(mux_mutex_);
      // Takes over the packet's data and leaves the packet blank, ready for the next receive.
      rc = av_interleaved_write_frame(muxer_, packet);
      // Read under the lock, because a write by the other encoding thread could be setting the
      // file's errno_.
      if (rc < 0) cause = file_.describe_failure(rc);
    }
    if (rc < 0) {
      fail(cause);
      return false;
    }
  }
}

// Can be called from several threads; later errors, often mere results of the first, do not
// replace it. failed_ is set before the aborts, so a loop ended by one finds it set.
void VideoRecorder::fail(const std::string& error) {
  {
    std::lock_guard lock(error_mutex_);
    if (error_.empty()) error_ = error;
  }
  failed_ = true;
  free_rgb_.abort();
  rgb_.abort();
  free_pictures_.abort();
  pictures_.abort();
  sound_.abort();
}

std::string VideoRecorder::failure() {
  std::lock_guard lock(error_mutex_);
  return error_;
}

void VideoRecorder::stop_threads() {
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

bool VideoRecorder::finish(double end_seconds, std::string& error) {
  if (muxer_) {
    // The remainder below a full block must go in before the queue closes.
    if (!pending_sound_.empty()) sound_.push(std::move(pending_sound_));
    pending_sound_.clear();
    // Seconds to picoseconds, and not before the last frame. Set before rgb_ closes, because the
    // picture thread reads it once its queue has run out.
    end_time_ = std::max(last_frame_time_, static_cast<pc::Time>(std::llround(end_seconds * 1e12)));
    rgb_.close();
    sound_.close();
    stop_threads();
    if (!failed_) {
      // The trailer needs every packet written, hence after the joins; after a failure it is left
      // out.
      const int rc = av_write_trailer(muxer_);
      if (rc < 0) fail(file_.describe_failure(rc));
    }
    std::string close_error;
    // Buffered bytes can still fail to reach the disk here, so a failed close counts as a failed
    // recording.
    if (!file_.close(close_error)) fail(close_error);
    avformat_free_context(muxer_);
    // A second finish() then only returns the stored result.
    muxer_ = nullptr;
  }
  error = failure();
  return error.empty();
}

}  // namespace host
