#pragma once
// Another copy of the program keeping the settings file's lock: a thread that
// takes the lock of the lock file beside it, keeps it for a while and lets go.
#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/files.h"
#include "platform/profile.h"

namespace testing_support {

class LockHolder {
 public:
  // Returns once the lock is held.
  LockHolder(const QString& settings_file, std::chrono::milliseconds hold)
      : thread_([this, settings_file, hold] {
          const platform::FileLock lock(platform::profile_lock_path(settings_file),
                                        std::chrono::milliseconds(0));
          held_ = lock.held();
          started_ = true;
          if (!held_) return;
          std::this_thread::sleep_for(hold);
          // Said before letting go: whoever gets the lock after sees it.
          released_ = true;
        }) {
    while (!started_) std::this_thread::yield();
    if (!held_) ADD_FAILURE() << "the lock could not be taken";
  }
  ~LockHolder() { thread_.join(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // The holder has let go, or is letting go.
  bool released() const { return released_; }

 private:
  std::atomic<bool> started_ = false, held_ = false, released_ = false;
  std::thread thread_;
};

}  // namespace testing_support
