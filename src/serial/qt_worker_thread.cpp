/*
 * Runs fleet workers on QThreads: QtThreads returns a launcher that starts each body at once on a
 * new QThread.
 */
#include "serial/qt_worker_thread.h"

#include <QThread>

namespace nvc {

namespace {

class QtWorkerThread : public WorkerThread {
public:
    explicit QtWorkerThread(std::function<void()> body) : thread_(QThread::create(std::move(body))) { thread_->start(); }
    // Destruction blocks until the body has returned.
    ~QtWorkerThread() override { Join(); }
    void Join() override { thread_->wait(); }

private:
    std::unique_ptr<QThread> thread_;
};

}  // namespace

ThreadLauncher QtThreads() {
    return [](std::function<void()> body) { return std::make_unique<QtWorkerThread>(std::move(body)); };
}

}  // namespace nvc
