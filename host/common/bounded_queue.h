#pragma once
// A fixed-size hand-over between threads: producers wait for room, consumers for work, so a
// fast side runs ahead of a slow one by at most the capacity and never in lock step.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace host {

template <typename T>
class BoundedQueue {
 public:
  explicit BoundedQueue(size_t capacity) : capacity_(capacity) {}

  // Waits for room; false (and `item` dropped) once the queue is closed.
  bool push(T item) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return closed_ || items_.size() < capacity_; });
    if (closed_) return false;
    items_.push_back(std::move(item));
    work_.notify_one();
    return true;
  }

  // Waits for an item; false when the queue is closed and nothing is left.
  bool pop(T& item) {
    std::unique_lock lock(mutex_);
    work_.wait(lock, [&] { return closed_ || !items_.empty(); });
    if (items_.empty()) return false;
    item = std::move(items_.front());
    items_.pop_front();
    room_.notify_one();
    return true;
  }

  // No more pushes; consumers still get what is queued.
  void close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    room_.notify_all();
    work_.notify_all();
  }

  // Closes and drops what is queued: nobody waits on this queue any more.
  void abort() {
    std::deque<T> dropped;
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
      dropped.swap(items_);
      room_.notify_all();
      work_.notify_all();
    }
  }

 private:
  const size_t capacity_;
  std::mutex mutex_;
  std::condition_variable room_;
  std::condition_variable work_;
  std::deque<T> items_;
  bool closed_ = false;
};

}  // namespace host
