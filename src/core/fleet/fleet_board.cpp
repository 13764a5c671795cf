/*
 * Holds the shared state of a fleet run behind one mutex: each port's status, the finished radios'
 * records, record-file errors, the stop flag and a count of workers still running. Every mutator
 * changes state under the lock and then calls Changed. Changed counts the change, releases the
 * lock, and only then wakes waiters and calls the listener, so a listener may call back into the
 * board without deadlocking. Watchers pass the count they last saw to WaitForChange and read
 * copies through Ports, Records and RecordErrors.
 */
#include "core/fleet/fleet_board.h"

namespace nvc {

FleetBoard::FleetBoard(const std::vector<std::string>& portNames, std::string recordPath)
    : recordPath_(std::move(recordPath)), workersRunning_(portNames.size()) {
    for (const std::string& name : portNames) {
        FleetPortStatus status;
        status.port = name;
        ports_.push_back(std::move(status));
    }
}

void FleetBoard::SetListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void FleetBoard::Changed(std::unique_lock<std::mutex>& lock) {
    ++changes_;
    // The listener is copied while still locked, so a concurrent SetListener cannot destroy the
    // function while it runs.
    const Listener listener = listener_;
    lock.unlock();
    changed_.notify_all();
    if (listener) listener();
}

void FleetBoard::Update(size_t port, const std::function<void(FleetPortStatus&)>& change) {
    std::unique_lock lock(mutex_);
    // at() throws for an index past the port list; the lock is released on the way out and no
    // change is counted.
    change(ports_.at(port));
    Changed(lock);
}

void FleetBoard::AddRecord(const RadioRecord& record) {
    std::unique_lock lock(mutex_);
    records_.push_back(record);
    // Appended under the lock: rows of two ports never interleave.
    if (!recordPath_.empty()) {
        if (std::string error = AppendRecord(recordPath_, record); !error.empty())
            recordErrors_.push_back(std::move(error));
    }
    Changed(lock);
}

bool FleetBoard::WaitUnlessStopped(std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    // The predicate result is returned, so a stop already set, or set during the wait, gives false
    // at once; a plain time-out gives true.
    return !changed_.wait_for(lock, interval, [this] { return stop_; });
}

void FleetBoard::WorkerEnded() {
    std::unique_lock lock(mutex_);
    // Extra calls beyond the number of ports leave the count at zero instead of wrapping.
    if (workersRunning_ > 0) --workersRunning_;
    Changed(lock);
}

void FleetBoard::RequestStop() {
    std::unique_lock lock(mutex_);
    // A repeated request returns without counting another change.
    if (stop_) return;
    stop_ = true;
    stopRequest_.Request();
    Changed(lock);
}

bool FleetBoard::StopRequested() const {
    std::lock_guard lock(mutex_);
    return stop_;
}

uint64_t FleetBoard::WaitForChange(uint64_t seen, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // With seen 5 and the count already 7, this returns 7 without waiting; on time-out it returns
    // the count unchanged.
    changed_.wait_for(lock, timeout, [&] { return changes_ != seen; });
    return changes_;
}

bool FleetBoard::AllEnded() const {
    std::lock_guard lock(mutex_);
    return workersRunning_ == 0;
}

std::vector<FleetPortStatus> FleetBoard::Ports() const {
    std::lock_guard lock(mutex_);
    return ports_;
}

std::vector<RadioRecord> FleetBoard::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> FleetBoard::RecordErrors() const {
    std::lock_guard lock(mutex_);
    return recordErrors_;
}

}  // namespace nvc
