#pragma once
// A scanned-out RGB frame turned into the video's YUV 4:2:0 picture.
//
// Every output pixel is a copy of one frame pixel (nearest neighbour, by precomputed row and
// column maps, so 320 and 640 wide frames become whole multiples of their pixels). A frame
// holds at most 256 colours, so each colour is converted to YUV once, through a table kept
// for the life of the converter, instead of once per pixel.

#include <cstdint>
#include <memory>
#include <vector>

namespace host {

struct YuvPlanes {
  uint8_t* y;
  int y_stride;
  uint8_t* u;
  int u_stride;
  uint8_t* v;
  int v_stride;
};

// Limited-range BT.709 luma and chroma of one colour, packed as Y | U << 8 | V << 16.
uint32_t bt709_yuv(uint8_t r, uint8_t g, uint8_t b);

class VideoPicture {
 public:
  // The output size: even width and height.
  VideoPicture(int width, int height);

  // `rgb` holds `width` x `height` pixels of R, G, B, top row first.
  void convert(const uint8_t* rgb, int width, int height, const YuvPlanes& out);

 private:
  struct FreeTable {
    void operator()(uint32_t* table) const;
  };

  void prepare_maps(int width, int height);
  // One frame row: its luma at the output width, its chroma at half that.
  void convert_row(const uint8_t* rgb, int width, uint8_t* y_out, uint8_t* u_out, uint8_t* v_out);

  int out_width_;
  int out_height_;
  int in_width_ = 0;
  int in_height_ = 0;
  std::vector<int> rows_;  // frame row of each output row
  std::vector<int> cols_;  // frame column of each output column
  // YUV of every RGB colour met so far, 0 where not yet computed (bit 24 marks an entry).
  std::unique_ptr<uint32_t[], FreeTable> colours_;
  std::vector<uint8_t> row_y_, row_u_, row_v_;  // one frame row, per frame pixel
  std::vector<uint8_t> chroma_u_, chroma_v_;    // per frame row, at the output's chroma width
};

}  // namespace host
