#pragma once
// Whether a window keeps painting while its UI thread is busy: a thread of
// its own asks the window to repaint every 50 ms, as a window uncovered or
// brought back would, and each paint it gets is noted with its time. A
// window that is not painted meanwhile gets none of them until the UI thread
// is back in its event loop. Each time the UI thread takes the request it
// also notes which widget has the focus then.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace testing_support {

class PaintProbe : public QObject {
 public:
  explicit PaintProbe(QWidget* window) : window_(window) {
    window->installEventFilter(this);
    clock_.start();
    thread_ = std::thread([this] {
      while (!stop_) {
        QMetaObject::invokeMethod(
            this,
            [this] {
              if (window_) window_->update();
              const std::lock_guard<std::mutex> hold(mutex_);
              focus_.push_back({clock_.elapsed(), QApplication::focusWidget()});
            },
            Qt::QueuedConnection);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
  }
  ~PaintProbe() override {
    stop_ = true;
    thread_.join();
  }
  PaintProbe(const PaintProbe&) = delete;
  PaintProbe& operator=(const PaintProbe&) = delete;

  // Milliseconds since the probe began.
  qint64 now() const { return clock_.elapsed(); }
  // The paints from from_ms to to_ms.
  int paints_between(qint64 from_ms, qint64 to_ms) const {
    const std::lock_guard<std::mutex> hold(mutex_);
    int n = 0;
    for (qint64 t : paints_)
      if (t >= from_ms && t <= to_ms) ++n;
    return n;
  }
  // The widgets seen with the focus from from_ms to to_ms.
  std::set<const QWidget*> focus_between(qint64 from_ms, qint64 to_ms) const {
    const std::lock_guard<std::mutex> hold(mutex_);
    std::set<const QWidget*> seen;
    for (const auto& [t, w] : focus_)
      if (t >= from_ms && t <= to_ms) seen.insert(w);
    return seen;
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      const std::lock_guard<std::mutex> hold(mutex_);
      paints_.push_back(clock_.elapsed());
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QElapsedTimer clock_;
  mutable std::mutex mutex_;
  std::vector<qint64> paints_;
  std::vector<std::pair<qint64, const QWidget*>> focus_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace testing_support
