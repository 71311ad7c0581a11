#pragma once
// Root reads and writes any file whatever its mode: for as long as this
// object lives, the calling thread goes without the capabilities that allow
// it, so a file's mode and owner bite as they do for the operator's account.
// Capabilities belong to a thread; the effective ones dropped here stay
// permitted and come back after.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace testing_support {

class OperatorRights {
 public:
  OperatorRights() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) {
      ADD_FAILURE() << "capget failed";
      return;
    }
    __user_cap_data_struct data[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[cap / 32].effective &= ~(1u << (cap % 32));
    dropped_ = ::syscall(SYS_capset, &header_, data) == 0;
    if (!dropped_) ADD_FAILURE() << "capset failed";
  }
  ~OperatorRights() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  OperatorRights(const OperatorRights&) = delete;
  OperatorRights& operator=(const OperatorRights&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

// Runs f on a thread of its own with the operator's rights.
template <typename F>
void as_operator(F f) {
  std::thread thread([&] {
    const OperatorRights rights;
    f();
  });
  thread.join();
}

}  // namespace testing_support
