/*
 * Renders a picture by averaging jittered samples, with worker threads taking rows from a shared
 * atomic counter. Each worker writes only to the rows it has claimed, so the image needs no lock.
 * The sample function is called from several threads at once and must allow that.
 */
#include "tools/pictures/image.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace pictures {

namespace {

// Pixel (x, y) as the mean of grid x grid samples, each jittered within its cell.
Vec3 pixel_mean(const SampleFunction& sample, int x, int y, int grid, uint32_t seed) {
  Vec3 sum;
  for (int j = 0; j < grid; ++j) {
    for (int i = 0; i < grid; ++i) {
      const uint32_t h = hash32(static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                seed + static_cast<uint32_t>(j * grid + i));
      // Jitter stays inside cell (i, j); hashing h again gives y its own offset.
      const double jx = (i + unit(h)) / grid;
      const double jy = (j + unit(hash32(h))) / grid;
      sum += sample(x + jx, (y + jy) * PIXEL_ASPECT);
    }
  }
  return sum / double(grid * grid);
}

}  // namespace

Image render_samples(const SampleFunction& sample, int grid, uint32_t seed) {
  Image image;
  std::atomic<int> next_row{0};
  auto worker = [&] {
    for (int y = next_row++; y < HEIGHT; y = next_row++) {
      for (int x = 0; x < WIDTH; ++x) image.at(x, y) = pixel_mean(sample, x, y, grid, seed);
    }
  };
  // hardware_concurrency may return 0, and the clamp still gives one worker.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  return image;
}

}  // namespace pictures
