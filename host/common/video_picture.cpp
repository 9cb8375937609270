#include "host/common/video_picture.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace host {

namespace {
uint8_t clamp_round(double value) {
  const long rounded = std::lround(value);
  return static_cast<uint8_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);
}
}  // namespace

uint32_t bt709_yuv(uint8_t r, uint8_t g, uint8_t b) {
  constexpr double kr = 0.2126, kb = 0.0722, kg = 1.0 - kr - kb;
  const double luma = kr * r + kg * g + kb * b;  // 0..255
  const double y = 16.0 + luma * 219.0 / 255.0;
  const double u = 128.0 + (b - luma) / (2.0 * (1.0 - kb)) * 224.0 / 255.0;
  const double v = 128.0 + (r - luma) / (2.0 * (1.0 - kr)) * 224.0 / 255.0;
  return clamp_round(y) | uint32_t{clamp_round(u)} << 8 | uint32_t{clamp_round(v)} << 16;
}

namespace {
constexpr uint32_t kKnown = 1u << 24;
constexpr size_t kColours = size_t{1} << 24;

// The table's entry for a colour, computed the first time the colour is met.
inline uint32_t bt709_yuv_known(uint32_t* colours, const uint8_t* rgb) {
  const uint32_t key = uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
  uint32_t yuv = colours[key];
  if (yuv == 0) yuv = colours[key] = bt709_yuv(rgb[0], rgb[1], rgb[2]) | kKnown;
  return yuv;
}

// A frame row whose pixels each cover exactly `kFactor` output columns (an even number, so
// also whole chroma columns): every colour written as it is, without averaging.
template <int kFactor>
void expand_row(uint32_t* colours, const uint8_t* rgb, int width, uint8_t* __restrict y_out,
                uint8_t* __restrict u_out, uint8_t* __restrict v_out) {
  constexpr int kHalf = kFactor / 2;
  for (int x = 0; x < width; ++x, rgb += 3) {
    const uint32_t yuv = bt709_yuv_known(colours, rgb);
    std::memset(y_out + x * kFactor, static_cast<uint8_t>(yuv), kFactor);
    std::memset(u_out + x * kHalf, static_cast<uint8_t>(yuv >> 8), kHalf);
    std::memset(v_out + x * kHalf, static_cast<uint8_t>(yuv >> 16), kHalf);
  }
}
}  // namespace

void VideoPicture::FreeTable::operator()(uint32_t* table) const {
  std::free(table);
}

VideoPicture::VideoPicture(int width, int height) : out_width_(width), out_height_(height) {
  // calloc leaves the untouched pages of the 64 MB table unmapped: only colours in use cost.
  colours_.reset(static_cast<uint32_t*>(std::calloc(kColours, sizeof(uint32_t))));
  if (!colours_) throw std::bad_alloc();
}

void VideoPicture::prepare_maps(int width, int height) {
  if (width == in_width_ && height == in_height_) return;
  in_width_ = width;
  in_height_ = height;
  // The frame pixel under the centre of each output pixel.
  rows_.resize(out_height_);
  for (int y = 0; y < out_height_; ++y) {
    rows_[y] = static_cast<int>((2 * int64_t{y} + 1) * height / (2 * int64_t{out_height_}));
  }
  cols_.resize(out_width_);
  for (int x = 0; x < out_width_; ++x) {
    cols_[x] = static_cast<int>((2 * int64_t{x} + 1) * width / (2 * int64_t{out_width_}));
  }
  row_y_.resize(width);
  row_u_.resize(width);
  row_v_.resize(width);
  chroma_u_.resize(static_cast<size_t>(height) * (out_width_ / 2));
  chroma_v_.resize(chroma_u_.size());
}

void VideoPicture::convert_row(const uint8_t* rgb, int width, uint8_t* y_out, uint8_t* u_out,
                               uint8_t* v_out) {
  uint32_t* const colours = colours_.get();
  const int factor = out_width_ % width == 0 ? out_width_ / width : 0;
  if (factor == 2) return expand_row<2>(colours, rgb, width, y_out, u_out, v_out);
  if (factor == 4) return expand_row<4>(colours, rgb, width, y_out, u_out, v_out);
  uint8_t* __restrict row_y = row_y_.data();
  uint8_t* __restrict row_u = row_u_.data();
  uint8_t* __restrict row_v = row_v_.data();
  for (int x = 0; x < width; ++x, rgb += 3) {
    const uint32_t yuv = bt709_yuv_known(colours, rgb);
    row_y[x] = static_cast<uint8_t>(yuv);
    row_u[x] = static_cast<uint8_t>(yuv >> 8);
    row_v[x] = static_cast<uint8_t>(yuv >> 16);
  }
  const int* __restrict cols = cols_.data();
  for (int x = 0; x < out_width_; ++x) y_out[x] = row_y[cols[x]];
  for (int x = 0; x < out_width_ / 2; ++x) {
    const int a = cols[2 * x], b = cols[2 * x + 1];
    u_out[x] = static_cast<uint8_t>((row_u[a] + row_u[b] + 1) >> 1);
    v_out[x] = static_cast<uint8_t>((row_v[a] + row_v[b] + 1) >> 1);
  }
}

void VideoPicture::convert(const uint8_t* rgb, int width, int height, const YuvPlanes& out) {
  prepare_maps(width, height);
  const int out_width = out_width_, out_height = out_height_;
  const int chroma_width = out_width / 2;
  const int* rows = rows_.data();
  uint8_t* chroma_u = chroma_u_.data();
  uint8_t* chroma_v = chroma_v_.data();
  // Luma row by row; output rows from the same frame row are copies. Each frame row used also
  // leaves its chroma row, at the output's chroma width, for the chroma rows below.
  for (int y = 0; y < out_height; ++y) {
    const int row = rows[y];
    uint8_t* dst = out.y + static_cast<ptrdiff_t>(y) * out.y_stride;
    if (y > 0 && row == rows[y - 1]) {
      std::memcpy(dst, dst - out.y_stride, out_width);
      continue;
    }
    const size_t chroma_at = static_cast<size_t>(row) * chroma_width;
    convert_row(rgb + static_cast<size_t>(row) * width * 3, width, dst, chroma_u + chroma_at,
                chroma_v + chroma_at);
  }
  // Chroma rows: the mean of the two output rows each covers.
  for (int y = 0; y < out_height / 2; ++y) {
    const int r0 = rows[2 * y], r1 = rows[2 * y + 1];
    uint8_t* __restrict du = out.u + static_cast<ptrdiff_t>(y) * out.u_stride;
    uint8_t* __restrict dv = out.v + static_cast<ptrdiff_t>(y) * out.v_stride;
    const uint8_t* __restrict u0 = chroma_u + static_cast<size_t>(r0) * chroma_width;
    const uint8_t* __restrict v0 = chroma_v + static_cast<size_t>(r0) * chroma_width;
    if (r0 == r1) {
      std::memcpy(du, u0, chroma_width);
      std::memcpy(dv, v0, chroma_width);
      continue;
    }
    const uint8_t* __restrict u1 = chroma_u + static_cast<size_t>(r1) * chroma_width;
    const uint8_t* __restrict v1 = chroma_v + static_cast<size_t>(r1) * chroma_width;
    for (int x = 0; x < chroma_width; ++x) {
      du[x] = static_cast<uint8_t>((u0[x] + u1[x] + 1) >> 1);
      dv[x] = static_cast<uint8_t>((v0[x] + v1[x] + 1) >> 1);
    }
  }
}

}  // namespace host
